// Starts the one Java VM of a test process, with a class path, for the JNI tests.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/jni/jni_helper.h"

namespace testing_support {

// Creates the VM before the first test and hands it to the engine's JNI helper; the VM stays
// until the process ends (a process can create only one).
class JavaVmEnvironment : public ::testing::Environment {
  public:
    explicit JavaVmEnvironment(std::string classPath) : classPath_(std::move(classPath)) {}

    void SetUp() override {
        std::string option = "-Djava.class.path=" + classPath_;
        JavaVMOption options[] = {{option.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &env, &args), JNI_OK);
        onLoadVersion_ = engine::jni::onLoad(vm);
    }

    // What the helper's load hook reported.
    jint onLoadVersion() const { return onLoadVersion_; }

  private:
    std::string classPath_;
    jint onLoadVersion_ = 0;
};

}  // namespace testing_support
