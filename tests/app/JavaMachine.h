// The one Java machine of a JNI test program, started through the invocation interface with the
// test's classes on its class path, and the string conversions the tests use.
#pragma once

#include <jni.h>

#include <string>

#include "app/host/jni/Utf16.h"

namespace jnitest {

/// A machine with `classPath`, or null; `env` is the calling thread's environment.
inline JavaVM* startJavaMachine(const std::string& classPath, JNIEnv*& env) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[2];
    options[0].optionString = classPathOption.data();
    options[1].optionString = const_cast<char*>("-Xrs");  // the test program keeps its own signals
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* envPointer = nullptr;
    if (JNI_CreateJavaVM(&vm, &envPointer, &args) != JNI_OK) return nullptr;
    env = static_cast<JNIEnv*>(envPointer);
    return vm;
}

inline jstring newString(JNIEnv* env, const std::string& text) {
    std::u16string units = utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

/// The text of a Java string as UTF-8; "<null>" for null.
inline std::string utf8Of(JNIEnv* env, jstring text) {
    if (!text) return "<null>";
    std::u16string units(size_t(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, jsize(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace jnitest
