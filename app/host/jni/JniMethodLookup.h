// JniMethodLookup: finds a static Java method by class, name and JNI signature for the calling
// thread. A failed lookup clears the pending Java exception and gives nothing, so callers fall back
// to their neutral value.
#pragma once

#include <jni.h>

#include <optional>

struct JniStaticMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;  // a local reference; the caller deletes it
    jmethodID method = nullptr;
};

/// The method, or nothing when the machine, the class or the method cannot be found.
std::optional<JniStaticMethod> findStaticMethod(JavaVM* vm, const char* className, const char* name,
                                                const char* signature);

/// Whether the last call threw; the exception is described in the debug log and cleared.
bool clearJavaException(JNIEnv* env);
