/*
 * Connects native code to Java. One VM pointer is shared by the threads, while getEnv fetches an
 * environment for the calling thread and attaches that thread if the VM does not know it yet.
 * setJavaVM or onLoad has to run first, since without a VM getEnv gives null and the method
 * lookups return false. A successful lookup passes its class reference to the caller, whereas the
 * string conversions release their temporary references through LocalRef. Failed lookups go
 * through clearException, so Java's error ends up in the log and is not left pending.
 */
#include "engine/jni/jni_helper.h"

#include <atomic>

#include "engine/base/log.h"

namespace engine::jni {
namespace {

// Atomic because getEnv can read it on one thread while setJavaVM writes it on another.
std::atomic<JavaVM*> cachedVm{nullptr};

// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadDetacher {
    // Stays null on a thread that was already attached when getEnv ran, so the destructor leaves
    // such a thread attached.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadDetacher detacher;

// The JNI version asked for and reported from JNI_OnLoad.
constexpr jint kVersion = JNI_VERSION_1_6;

// A failed FindClass leaves an exception pending, and few JNI calls are permitted until it is
// cleared.
jclass findClass(JNIEnv* env, const char* className) {
    jclass found = env->FindClass(className);
    if (found == nullptr) {
        clearException(env);
        log("JniHelper: class %s not found", className);
    }
    return found;
}

// `lookup` is a pointer to a JNIEnv member, GetStaticMethodID or GetMethodID; both take the same
// arguments, so one body serves both kinds. `info` is written only on success and keeps its old
// contents otherwise.
template <typename Lookup>
bool lookUp(MethodInfo& info, const char* className, const char* methodName, const char* signature,
            Lookup lookup) {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return false;
    }
    jclass found = findClass(env, className);
    if (found == nullptr) {
        return false;
    }
    jmethodID method = (env->*lookup)(found, methodName, signature);
    if (method == nullptr) {
        clearException(env);
        log("JniHelper: method %s.%s%s not found", className, methodName, signature);
        // The caller receives no MethodInfo on this path, so the class reference has to be
        // released here.
        env->DeleteLocalRef(found);
        return false;
    }
    info = {env, found, method};
    return true;
}

// Deletes a local reference when the scope ends.
class LocalRef {
  public:
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_ != nullptr) {
            env_->DeleteLocalRef(object_);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return object_; }

  private:
    JNIEnv* env_;
    jobject object_;
};

}  // namespace

void setJavaVM(JavaVM* vm) {
    cachedVm = vm;
}

JavaVM* javaVM() {
    return cachedVm;
}

jint onLoad(JavaVM* vm) {
    setJavaVM(vm);
    return kVersion;
}

JNIEnv* getEnv() {
    JavaVM* vm = cachedVm;
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    // JNI_OK means the thread is already attached, JNI_EDETACHED means it can be attached below,
    // and other results, such as an unsupported version, are final.
    const jint state = vm->GetEnv(&env, kVersion);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state != JNI_EDETACHED) {
        log("JniHelper: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        log("JniHelper: cannot attach the thread to the VM");
        return nullptr;
    }
    // Set only after a successful attach. Later calls on this thread take the JNI_OK path, so the
    // thread is attached once and detached once, at its end.
    detacher.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    return lookUp(info, className, methodName, signature, &JNIEnv::GetStaticMethodID);
}

bool getMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                   const char* signature) {
    return lookUp(info, className, methodName, signature, &JNIEnv::GetMethodID);
}

std::string jstringToString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return {};
    }
    // getBytes produces standard UTF-8, while JNI's own GetStringUTFChars gives modified UTF-8, in
    // which a character beyond U+FFFF takes six bytes instead of four.
    const LocalRef stringClass(env, env->FindClass("java/lang/String"));
    const jmethodID getBytes = stringClass.get() == nullptr
                                   ? nullptr
                                   : env->GetMethodID(static_cast<jclass>(stringClass.get()),
                                                      "getBytes", "(Ljava/lang/String;)[B");
    if (getBytes == nullptr) {
        clearException(env);
        return {};
    }
    const LocalRef charset(env, env->NewStringUTF("utf-8"));
    const LocalRef bytes(env, env->CallObjectMethod(text, getBytes, charset.get()));
    // The exception test comes first because the result of a Java call that threw must not be
    // used.
    if (clearException(env) || bytes.get() == nullptr) {
        return {};
    }
    const auto array = static_cast<jbyteArray>(bytes.get());
    // Sized by the encoded bytes, not by Java characters: "é" is one character but needs two bytes
    // here.
    std::string result(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(result.size()),
                            reinterpret_cast<jbyte*>(result.data()));
    return result;
}

jstring stringToJstring(JNIEnv* env, const std::string& text) {
    if (env == nullptr) {
        return nullptr;
    }
    // NewStringUTF wants modified UTF-8, which differs for NUL and characters beyond U+FFFF;
    // decoding real UTF-8 bytes in Java avoids both.
    const LocalRef stringClass(env, env->FindClass("java/lang/String"));
    const auto cls = static_cast<jclass>(stringClass.get());
    const jmethodID constructor =
        cls == nullptr ? nullptr : env->GetMethodID(cls, "<init>", "([BLjava/lang/String;)V");
    if (constructor == nullptr) {
        clearException(env);
        return nullptr;
    }
    const LocalRef bytes(env, env->NewByteArray(static_cast<jsize>(text.size())));
    if (bytes.get() == nullptr) {
        clearException(env);
        return nullptr;
    }
    env->SetByteArrayRegion(static_cast<jbyteArray>(bytes.get()), 0,
                            static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    const LocalRef charset(env, env->NewStringUTF("UTF-8"));
    jobject made = env->NewObject(cls, constructor, bytes.get(), charset.get());
    // A constructor that threw leaves no usable object. On success `made` is not wrapped in
    // LocalRef, because the reference goes to the caller.
    if (clearException(env)) {
        return nullptr;
    }
    return static_cast<jstring>(made);
}

bool clearException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    // The order matters: the throwable must be fetched before the clear, which would make it
    // unavailable, and the clear must precede FindClass and toString, which may not run with an
    // exception pending.
    const LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    const LocalRef throwableClass(env, env->FindClass("java/lang/Throwable"));
    const jmethodID toString = throwableClass.get() == nullptr
                                   ? nullptr
                                   : env->GetMethodID(static_cast<jclass>(throwableClass.get()),
                                                      "toString", "()Ljava/lang/String;");
    std::string description;
    if (toString != nullptr) {
        const LocalRef text(env, env->CallObjectMethod(thrown.get(), toString));
        // toString is Java code and can itself throw; that second exception is dropped and the
        // description stays empty.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            description = jstringToString(env, static_cast<jstring>(text.get()));
        }
    } else {
        // The failed class or method lookup raised an exception of its own, which would otherwise
        // stay pending after this function reports success.
        env->ExceptionClear();
    }
    log("JniHelper: Java exception cleared: %s", description.c_str());
    return true;
}

}  // namespace engine::jni
