// Calls into Java through JNI: the cached VM, per-thread environments, method lookup, strings.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// A looked-up method. `classID` is a local reference the caller deletes when done.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Caches the VM every later call uses; null forgets it.
void setJavaVM(JavaVM* vm);
// The cached VM, or null.
JavaVM* javaVM();
// For JNI_OnLoad: caches the VM and returns the JNI version the engine needs.
jint onLoad(JavaVM* vm);

// The calling thread's environment, attaching the thread (detached again when it ends) when
// needed; null when there is no VM or attaching fails.
JNIEnv* getEnv();

// Finds a static method by class path ("a/b/C"), name and signature; false (logged, no
// pending exception) when the class or the method does not exist.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature);
// Finds an instance method the same way.
bool getMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                   const char* signature);

// A Java string as UTF-8 (through getBytes("utf-8")); "" for null or on failure.
std::string jstringToString(JNIEnv* env, jstring text);
// A new local Java string decoded from UTF-8; null on failure.
jstring stringToJstring(JNIEnv* env, const std::string& text);

// Clears a pending Java exception and logs it; true when there was one.
bool clearException(JNIEnv* env);

}  // namespace engine::jni
