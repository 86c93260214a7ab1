// One HTTP GET request: URL, tag, timeout, and who receives the answer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/ref.h"

namespace engine {

struct HttpResponse;

// A GET request for the HttpClient. The target (if any) and the callback are kept until the
// answer has been delivered on the main thread, then dropped.
class HttpRequest : public Ref {
  public:
    // Receives the answer on the main thread.
    using Callback = std::function<void(HttpResponse&)>;

    // Two-step construction through engine::create<HttpRequest>().
    bool init() { return true; }

    // The URL to GET.
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }

    // A free text that comes back with the response.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    // Seconds the whole transfer may take; 0 uses the client's default.
    void setTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }

    // Whether a redirect is followed (the default) or answered as it is, a failed request.
    void setFollowRedirects(bool follow) { followRedirects_ = follow; }
    bool followsRedirects() const { return followRedirects_; }

    // Redirects go to https addresses only: a download that must stay encrypted stays so.
    void setSecureRedirectsOnly(bool secure) { secureRedirectsOnly_ = secure; }
    bool secureRedirectsOnly() const { return secureRedirectsOnly_; }

    // The largest body accepted; a longer one ends the transfer as failed. 0: no bound.
    void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    std::size_t maxBodyBytes() const { return maxBodyBytes_; }

    // The function called with the answer.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls target->method(response) with the answer and keeps the target alive until then.
    template <typename T>
    void setCallback(T* target, void (T::*method)(HttpResponse&)) {
        target_ = target;
        callback_ = [target, method](HttpResponse& response) { (target->*method)(response); };
    }
    // An object kept alive until the answer has been delivered.
    void setTarget(Ref* target) { target_ = target; }
    Ref* target() const { return target_.get(); }

  private:
    friend class HttpClient;

    // Runs the callback once, then lets go of it and of the target.
    void deliver(HttpResponse& response);

    std::string url_;
    std::string tag_;
    double timeout_ = 0;
    bool followRedirects_ = true;
    bool secureRedirectsOnly_ = false;
    std::size_t maxBodyBytes_ = 0;
    Callback callback_;
    RefPtr<Ref> target_;
};

}  // namespace engine
