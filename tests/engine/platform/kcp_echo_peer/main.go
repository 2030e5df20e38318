// An independent KCP peer for the interop test: it listens on 127.0.0.1 (an ephemeral port, printed on
// the first line of its output), takes one conversation, echoes every message back unchanged and ends
// when the conversation goes quiet or after a bounded time.
package main

import (
	"fmt"
	"os"
	"time"

	kcp "github.com/xtaci/kcp-go"
)

func main() {
	listener, err := kcp.ListenWithOptions("127.0.0.1:0", nil, 0, 0)
	if err != nil {
		fmt.Fprintln(os.Stderr, "listen:", err)
		os.Exit(1)
	}
	fmt.Println(listener.Addr().String())
	os.Stdout.Sync()
	_ = listener.SetDeadline(time.Now().Add(20 * time.Second))
	session, err := listener.AcceptKCP()
	if err != nil {
		fmt.Fprintln(os.Stderr, "accept:", err)
		os.Exit(1)
	}
	session.SetNoDelay(1, 10, 2, 1)
	session.SetWindowSize(128, 128)
	session.SetACKNoDelay(true)
	buffer := make([]byte, 1<<20)
	stop := time.Now().Add(30 * time.Second)
	for time.Now().Before(stop) {
		_ = session.SetReadDeadline(time.Now().Add(3 * time.Second))
		n, err := session.Read(buffer)
		if err != nil {
			break // quiet: the test is done
		}
		if _, err := session.Write(buffer[:n]); err != nil {
			fmt.Fprintln(os.Stderr, "write:", err)
			os.Exit(1)
		}
	}
	// Let the last echoes be acknowledged before the process goes.
	time.Sleep(200 * time.Millisecond)
	session.Close()
	listener.Close()
}
