/*
 * Turns each host call into a JNI call on the activity object. A public method picks the Java name
 * and signature and hands them to callVoid, callBool or callString, which build an ActivityMethod
 * to find the object and method, make the call, clear a Java exception and convert the result.
 * Nothing is cached between calls, so every call repeats the lookup. Local references are released
 * by the end of each call, because a long-running native thread would otherwise pile them up.
 */
#include "platform/jni_host_channel.h"

#include <vector>

#include "engine/jni/jni_helper.h"

namespace zubrel {
namespace {

namespace jni = engine::jni;

// Text answer for a failed lookup, a Java exception or a null string; UnreachableHost gives the
// same text.
constexpr const char* kNone = "none";

// The activity object and one of its methods; the local references go when the call is done.
class ActivityMethod {
  public:
    // Works in two steps: the static getInstance gives the object, then `name` is looked up on the
    // class. Each early return leaves method_ null, which is what found() tests, so callers must
    // check it before using env() or activity().
    ActivityMethod(const char* name, const char* signature) {
        jni::MethodInfo factory;
        if (!jni::getStaticMethodInfo(factory, JniHostChannel::kActivityClass, "getInstance",
                                      "()Ljava/lang/Object;")) {
            return;
        }
        env_ = factory.env;
        activity_ = env_->CallStaticObjectMethod(factory.classID, factory.methodID);
        // A pending exception must be cleared before further JNI calls, and the value returned
        // alongside it means nothing, so it is treated as no activity.
        if (jni::clearException(env_)) {
            activity_ = nullptr;
        }
        // Released ahead of the null check so that the early return below does not keep it.
        env_->DeleteLocalRef(factory.classID);
        jni::MethodInfo method;
        if (activity_ == nullptr ||
            !jni::getMethodInfo(method, JniHostChannel::kActivityClass, name, signature)) {
            return;
        }
        // The method ID outlives this reference: activity_ keeps its class loaded, and the ID
        // stays valid as long as the class does.
        env_->DeleteLocalRef(method.classID);
        method_ = method.methodID;
    }
    ~ActivityMethod() {
        // env_ is set whenever activity_ is, so this one test covers both.
        if (activity_ != nullptr) {
            env_->DeleteLocalRef(activity_);
        }
    }
    ActivityMethod(const ActivityMethod&) = delete;
    ActivityMethod& operator=(const ActivityMethod&) = delete;

    bool found() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jobject activity() const { return activity_; }
    jmethodID method() const { return method_; }

  private:
    JNIEnv* env_ = nullptr;
    jobject activity_ = nullptr;
    jmethodID method_ = nullptr;
};

// The arguments of one call as JNI values; the Java strings made for it are released after.
class Arguments {
  public:
    explicit Arguments(JNIEnv* env) : env_(env) {}
    ~Arguments() {
        for (jstring text : strings_) {
            if (text != nullptr) {
                env_->DeleteLocalRef(text);
            }
        }
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    void add(const std::string& text) {
        jvalue value{};
        // Kept in two places: values_ holds it in argument order for the call, strings_ marks it
        // for release.
        value.l = jni::stringToJstring(env_, text);
        strings_.push_back(static_cast<jstring>(value.l));
        values_.push_back(value);
    }
    void add(int number) {
        jvalue value{};
        // jvalue is a union, so the overload chosen has to match the signature letter: int fills
        // `i` for I, int64_t fills `j` for J.
        value.i = number;
        values_.push_back(value);
    }
    void add(int64_t number) {
        jvalue value{};
        value.j = number;
        values_.push_back(value);
    }
    const jvalue* data() const { return values_.data(); }

  private:
    JNIEnv* env_;
    std::vector<jstring> strings_;
    std::vector<jvalue> values_;
};

// The arguments must agree with `signature` in number, order and type, since JNI does not check
// them here. For example reportScore passes two ints with "(II)V", giving two values read through
// `i`.
template <typename... Args>
void callVoid(const char* name, const char* signature, const Args&... args) {
    const ActivityMethod call(name, signature);
    if (!call.found()) {
        return;
    }
    // Declared after `call`, so its strings are released first, while the activity reference is
    // still held.
    Arguments arguments(call.env());
    (arguments.add(args), ...);
    call.env()->CallVoidMethodA(call.activity(), call.method(), arguments.data());
    jni::clearException(call.env());
}

bool callBool(const char* name) {
    const ActivityMethod call(name, "()Z");
    if (!call.found()) {
        return false;
    }
    const jboolean result = call.env()->CallBooleanMethodA(call.activity(), call.method(), nullptr);
    // The exception check comes first so that it runs whatever the result was; a throwing method
    // answers false.
    return !jni::clearException(call.env()) && result == JNI_TRUE;
}

std::string callString(const char* name) {
    const ActivityMethod call(name, "()Ljava/lang/String;");
    if (!call.found()) {
        return kNone;
    }
    auto* result = static_cast<jstring>(
        call.env()->CallObjectMethodA(call.activity(), call.method(), nullptr));
    // Clearing comes before the null test, so an exception is removed even when the result is null
    // too.
    if (jni::clearException(call.env()) || result == nullptr) {
        return kNone;
    }
    // The text is copied into a std::string before the Java string is released.
    std::string text = jni::jstringToString(call.env(), result);
    call.env()->DeleteLocalRef(result);
    return text;
}

constexpr const char* kOneString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

void JniHostChannel::showToast(const std::string& text) {
    callVoid("showToast", kOneString, text);
}

void JniHostChannel::showDialog(const std::string& message, const std::string& positive,
                                const std::string& negative) {
    callVoid("showDialog", kThreeStrings, message, positive, negative);
}

void JniHostChannel::playVideoAd() {
    callVoid("playVideoAd", "()V");
}

bool JniHostChannel::canShowAds() {
    return callBool("canShowAds");
}

void JniHostChannel::shareToFacebook(const std::string& title, const std::string& text,
                                     const std::string& image) {
    callVoid("shareToFacebook", kThreeStrings, title, text, image);
}

void JniHostChannel::shareToTwitter(const std::string& text, const std::string& image) {
    callVoid("shareToTwitter", kTwoStrings, text, image);
}

void JniHostChannel::reportScore(int score, int mode) {
    callVoid("reportScore", "(II)V", score, mode);
}

void JniHostChannel::showRanking() {
    callVoid("showRanking", "()V");
}

void JniHostChannel::connectGoogle() {
    callVoid("connectGoogle", "()V");
}

bool JniHostChannel::isGoogleConnected() {
    return callBool("isGoogleConnected");
}

void JniHostChannel::review() {
    callVoid("review", "()V");
}

void JniHostChannel::openOutsideAppUrl(const std::string& url) {
    callVoid("openOutsideAppUrl", kOneString, url);
}

void JniHostChannel::openAppWall() {
    callVoid("openAppWall", "()V");
}

bool JniHostChannel::isNetWorkReachability() {
    return callBool("isNetWorkReachability");
}

std::string JniHostChannel::getDeviceId() {
    return callString("getDeviceId");
}

std::string JniHostChannel::getCurrentCountryCode() {
    return callString("getCurrentCountryCode");
}

void JniHostChannel::getCurrentNetworkTime(int64_t time) {
    // `time` is an int64_t and so takes the `j` overload that the J in the signature needs.
    callVoid("getCurrentNetworkTime", "(J)V", time);
}

void JniHostChannel::getNetWorldBestScore() {
    callVoid("getNetWorldBestScore", "()V");
}

}  // namespace zubrel
