#include "framework/net/http_task_transport.h"

#include <memory>

#include "framework/net/http_data_task.h"

namespace Lum {

void HttpTaskTransport::Send(HttpRequestData request, HttpCompletion done) {
    HttpRequest description(std::move(request.url));
    description.HttpMethod(std::move(request.method));
    for (auto& [key, value] : request.parameters) description.AddParam(key, value);
    description.HttpBody(std::move(request.body));
    description.ContentType(std::move(request.contentType));
    auto task = std::make_shared<HttpDataTask>();
    task->OnTaskFinishCallback(
        [done = std::move(done)](const std::shared_ptr<HttpDataTask>&, const std::string& text,
                                 const std::optional<Error>& error) { done(text, error); });
    task->Start(std::move(description));
}

}  // namespace Lum
