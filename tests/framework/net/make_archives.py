# Makes the unzip tests' archives with python's own zipfile, and python's extraction of the safe one.
import os, sys, zipfile, stat
out = sys.argv[1]
os.makedirs(out, exist_ok=True)

def path(name):
    return os.path.join(out, name)

with zipfile.ZipFile(path("three.zip"), "w") as z:
    for name in ("a.txt", "b.txt", "c.txt"):
        z.writestr(name, name * 3)

with zipfile.ZipFile(path("skip.zip"), "w") as z:
    z.writestr("sub/", "")
    for name in ("meta.json", "meta.json.bak", "sub/meta.json", "kept.txt"):
        z.writestr(name, "x:" + name)

with zipfile.ZipFile(path("safe.zip"), "w") as z:
    z.writestr("top/", "")
    z.writestr("top/inner/", "")
    z.writestr(zipfile.ZipInfo("top/stored.bin"), bytes(range(256)) * 40, compress_type=zipfile.ZIP_STORED)
    z.writestr(zipfile.ZipInfo("top/inner/deflated.txt"), ("line %d\n" * 500) % tuple(range(500)),
               compress_type=zipfile.ZIP_DEFLATED)
    z.writestr("top/empty.txt", "")
    z.writestr("top/中文 名字.txt", "utf-8 name")
with zipfile.ZipFile(path("safe.zip")) as z:
    z.extractall(path("python"))

with zipfile.ZipFile(path("hostile.zip"), "w") as z:
    for name in ("../x.txt", "/abs.txt", "a/../../y.txt", "..\\z.txt", "C:/w.txt"):
        z.writestr(zipfile.ZipInfo(name), "evil")
    link = zipfile.ZipInfo("link")
    link.create_system = 3
    link.external_attr = (stat.S_IFLNK | 0o777) << 16
    z.writestr(link, "/tmp")
    z.writestr("planted/evil.txt", "evil")
    z.writestr("good.txt", "good")

# A stored entry whose declared sizes (local and central) were patched from 100 to 40 bytes: reading it
# runs into a CRC mismatch, or past its size.
with zipfile.ZipFile(path("liar.zip"), "w") as z:
    z.writestr(zipfile.ZipInfo("liar.bin"), b"L" * 100, compress_type=zipfile.ZIP_DEFLATED)
    z.writestr("fine.txt", "fine")
data = bytearray(open(path("liar.zip"), "rb").read())
name = b"liar.bin"
local = data.find(b"PK\x03\x04" + b"\x14\x00")
assert data[local + 30:local + 30 + len(name)] == name
data[local + 22:local + 26] = (40).to_bytes(4, "little")
central = data.find(b"PK\x01\x02")
assert data[central + 46:central + 46 + len(name)] == name
data[central + 24:central + 28] = (40).to_bytes(4, "little")
open(path("liar.zip"), "wb").write(bytes(data))
