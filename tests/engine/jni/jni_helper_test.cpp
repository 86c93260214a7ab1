/*
 * Checks the JNI helper against a real Java VM and a small Java probe class. A global test
 * environment brings the VM up before the first test, and the tests then look up methods through
 * the helper and call them through the plain JNI environment. Between them they cover strings in
 * both directions, failed lookups and Java exceptions, calls from a second thread, and running
 * with no VM set. Native code called from outside Java has no returning Java method to free its
 * local references, so the tests delete theirs by hand.
 */
#include "engine/jni/jni_helper.h"

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/java_vm.h"
#include "tests/support/log_capture.h"

// The VM handles its own faults and keeps memory for its lifetime; let the sanitizers know.
extern "C" const char* __asan_default_options() {
    // The ASan runtime finds this function by its unmangled name. HotSpot uses segmentation faults
    // in normal operation, so ASan must leave that signal alone and let the VM install its own
    // handler.
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

namespace {

namespace jni = engine::jni;

constexpr const char* kProbe = "zubrel/jnitest/Probe";

// Registered during static initialisation, before the tests start. GoogleTest owns the environment
// and deletes it; the cast back to the concrete type gives the tests access to the load hook's
// result.
auto* const vmEnvironment =
    static_cast<testing_support::JavaVmEnvironment*>(::testing::AddGlobalTestEnvironment(
        new testing_support::JavaVmEnvironment(ZUBREL_TEST_CLASSES)));

TEST(JniHelper, LoadHookAsksForTheEnginesVersion) {
    EXPECT_EQ(vmEnvironment->onLoadVersion(), JNI_VERSION_1_6);
}

// Returns a local reference that the caller must delete, or null if the lookup fails. It is valid
// only on the calling thread.
jobject probeInstance() {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, kProbe, "getInstance", "()Ljava/lang/Object;")) {
        return nullptr;
    }
    jobject instance = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    return instance;
}

TEST(JniHelper, FindsAndCallsStaticAndInstanceMethods) {
    JNIEnv* env = jni::getEnv();
    ASSERT_NE(env, nullptr);
    jobject probe = probeInstance();
    ASSERT_NE(probe, nullptr);

    jni::MethodInfo record;
    ASSERT_TRUE(jni::getMethodInfo(record, kProbe, "record", "(Ljava/lang/String;)Z"));
    jstring text = jni::stringToJstring(env, "sendMessageToJava");
    EXPECT_TRUE(env->CallBooleanMethod(probe, record.methodID, text));

    jni::MethodInfo last;
    ASSERT_TRUE(jni::getMethodInfo(last, kProbe, "last", "()Ljava/lang/String;"));
    auto lastText = static_cast<jstring>(env->CallObjectMethod(probe, last.methodID));
    // The probe hands back what record() was given, so this covers the argument and the return
    // value together.
    EXPECT_EQ(jni::jstringToString(env, lastText), "sendMessageToJava");

    for (jobject local :
         {static_cast<jobject>(text), static_cast<jobject>(lastText), probe,
          static_cast<jobject>(record.classID), static_cast<jobject>(last.classID)}) {
        env->DeleteLocalRef(local);
    }
}

TEST(JniHelper, StringsCrossAsRealUtf8BothWays) {
    JNIEnv* env = jni::getEnv();
    jni::MethodInfo echo;
    jni::MethodInfo codePoints;
    ASSERT_TRUE(
        jni::getStaticMethodInfo(echo, kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"));
    ASSERT_TRUE(
        jni::getStaticMethodInfo(codePoints, kProbe, "codePoints", "(Ljava/lang/String;)I"));
    // JNI's own UTF functions use a modified encoding that writes NUL and characters beyond U+FFFF
    // differently, hence the last two cases. The NUL case passes its length, since a plain C
    // string would end after the a.
    const struct {
        std::string text;
        int codePoints;
    } cases[] = {
        {"", 0},
        {"plain", 5},
        {"\xc3\xa9t\xc3\xa9", 3},         // é t é
        {"\xe4\xb8\xad\xe6\x96\x87", 2},  // two CJK characters
        {"\xf0\x9f\x8d\xb9", 1},          // one character beyond U+FFFF
        {std::string("a\0b", 3), 3},      // NUL inside
    };
    for (const auto& c : cases) {
        jstring java = jni::stringToJstring(env, c.text);
        ASSERT_NE(java, nullptr);
        // Counted on the Java side, because two opposite conversion errors could cancel out in the
        // echo below.
        EXPECT_EQ(env->CallStaticIntMethod(codePoints.classID, codePoints.methodID, java),
                  c.codePoints);
        auto back =
            static_cast<jstring>(env->CallStaticObjectMethod(echo.classID, echo.methodID, java));
        EXPECT_EQ(jni::jstringToString(env, back), c.text);
        env->DeleteLocalRef(back);
        env->DeleteLocalRef(java);
    }
    env->DeleteLocalRef(echo.classID);
    env->DeleteLocalRef(codePoints.classID);
}

TEST(JniHelper, FailuresAreReportedAndLeaveNoPendingException) {
    JNIEnv* env = jni::getEnv();
    const testing_support::LogCapture log;
    jni::MethodInfo info;
    EXPECT_FALSE(jni::getStaticMethodInfo(info, "com/brolvik/zubrel/AppActivity", "getInstance",
                                          "()Ljava/lang/Object;"));
    EXPECT_TRUE(log.contains("com/brolvik/zubrel/AppActivity"));
    EXPECT_FALSE(jni::getStaticMethodInfo(info, kProbe, "missing", "()V"));
    // The method exists, but takes a String: a wrong signature fails like a missing name.
    EXPECT_FALSE(jni::getMethodInfo(info, kProbe, "record", "(I)Z"));
    EXPECT_TRUE(log.contains("record(I)Z"));
    EXPECT_EQ(info.env, nullptr);
    // A failed JNI lookup raises a Java exception, and few JNI calls are allowed while one is
    // pending, so the helper has to clear it.
    EXPECT_FALSE(env->ExceptionCheck());

    // A method that returns null, and one that throws.
    ASSERT_TRUE(jni::getStaticMethodInfo(info, kProbe, "getNothing", "()Ljava/lang/Object;"));
    jobject nothing = env->CallStaticObjectMethod(info.classID, info.methodID);
    EXPECT_EQ(nothing, nullptr);
    EXPECT_EQ(jni::jstringToString(env, static_cast<jstring>(nothing)), "");
    env->DeleteLocalRef(info.classID);

    ASSERT_TRUE(jni::getStaticMethodInfo(info, kProbe, "fail", "()V"));
    env->CallStaticVoidMethod(info.classID, info.methodID);
    EXPECT_TRUE(jni::clearException(env));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.contains("probe failure")) << log.text();
    // The result tells whether an exception was pending, so a second call finds nothing.
    EXPECT_FALSE(jni::clearException(env));
    env->DeleteLocalRef(info.classID);
}

TEST(JniHelper, OtherThreadsAreAttachedOnDemand) {
    bool found = false;
    // Starts at -1, so a value of 0 or more shows that the Java call was really made.
    long calls = -1;
    std::thread worker([&] {
        // A JNIEnv belongs to one thread, so the worker asks for its own. Its results are read
        // after join().
        JNIEnv* env = jni::getEnv();
        jobject probe = probeInstance();
        jni::MethodInfo info;
        found =
            env != nullptr && probe != nullptr && jni::getMethodInfo(info, kProbe, "calls", "()J");
        if (found) {
            calls = static_cast<long>(env->CallLongMethod(probe, info.methodID));
            env->DeleteLocalRef(info.classID);
            env->DeleteLocalRef(probe);
        }
    });
    worker.join();
    EXPECT_TRUE(found);
    EXPECT_GE(calls, 0);
}

TEST(JniHelper, WithoutAVmEveryLookupFailsQuietly) {
    JavaVM* vm = jni::javaVM();
    jni::setJavaVM(nullptr);
    jni::MethodInfo info;
    // EXPECT rather than ASSERT from here on, so that a failure still reaches the line that puts
    // the shared VM back.
    EXPECT_EQ(jni::getEnv(), nullptr);
    EXPECT_FALSE(jni::getStaticMethodInfo(info, kProbe, "getInstance", "()Ljava/lang/Object;"));
    EXPECT_EQ(jni::stringToJstring(nullptr, "x"), nullptr);
    jni::setJavaVM(vm);
}

}  // namespace
