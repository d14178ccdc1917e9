/*
 * Resolves a static method in three steps: the environment of the calling thread, then the class,
 * then the method ID. Each step needs the one before it, and the first failure is logged and ends
 * the lookup. The environment returned belongs to the calling thread and must not be passed to
 * another.
 */
#include "app/host/jni/JniMethodLookup.h"

#include "engine/core/Log.h"

namespace {
JNIEnv* environmentOf(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED && vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    // state keeps its value from GetEnv, so JNI_EDETACHED here means that the attach above
    // succeeded.
    if (state != JNI_OK && state != JNI_EDETACHED) return nullptr;
    return static_cast<JNIEnv*>(env);
}
}  // namespace

bool clearJavaException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::optional<JniStaticMethod> findStaticMethod(JavaVM* vm, const char* className, const char* name,
                                                const char* signature) {
    JNIEnv* env = environmentOf(vm);
    if (!env) {
        engine::logWarning("JNI: no Java environment for %s.%s", className, name);
        return std::nullopt;
    }
    jclass classRef = env->FindClass(className);
    // The exception is cleared before the null test, since a failed FindClass leaves one pending
    // and the next JNI call must not meet it.
    if (clearJavaException(env) || !classRef) {
        engine::logWarning("JNI: class %s not found", className);
        return std::nullopt;
    }
    jmethodID method = env->GetStaticMethodID(classRef, name, signature);
    if (clearJavaException(env) || !method) {
        engine::logWarning("JNI: static method %s%s not found in %s", name, signature, className);
        // The caller gets nothing on this path, so the class reference has to be deleted here.
        env->DeleteLocalRef(classRef);
        return std::nullopt;
    }
    return JniStaticMethod{env, classRef, method};
}
