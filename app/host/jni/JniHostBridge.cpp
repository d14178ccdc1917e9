/*
 * Turns each host request into one static Java call. A request looks up its method, which also
 * yields the thread's environment and a local class reference, makes the call, clears any
 * exception and deletes the local references it holds. The two requests that send text share one
 * helper; the three that return a value handle their results themselves. Nothing found is cached
 * between requests.
 */
#include "app/host/jni/JniHostBridge.h"

#include <vector>

#include "app/host/jni/JniMethodLookup.h"
#include "app/host/jni/Utf16.h"

namespace {
jstring newJavaString(JNIEnv* env, const std::string& text) {
    std::u16string units = utf8ToUtf16(text);
    // NewString takes an explicit length, so a NUL inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // GetStringRegion copies into our buffer, so there are no borrowed characters to release
    // afterwards. A null string has already returned as empty text.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

/// Calls a void static method with string arguments; nothing happens when the lookup fails.
void callWithStrings(JavaVM* vm, const std::string& className, const char* name, const char* signature,
                     const std::vector<std::string>& arguments) {
    auto method = findStaticMethod(vm, className.c_str(), name, signature);
    if (!method) return;
    JNIEnv* env = method->env;
    std::vector<jstring> strings;
    for (const auto& argument : arguments) strings.push_back(newJavaString(env, argument));
    // The call needs every string: a pending exception or a null reference among them skips it,
    // while the cleanup below still runs.
    bool complete = !clearJavaException(env);
    for (jstring s : strings) complete = complete && s;
    if (complete) {
        // The arguments are passed one by one, so just the one-string and three-string signatures
        // are served; another count would call nothing.
        if (strings.size() == 1) env->CallStaticVoidMethod(method->classRef, method->method, strings[0]);
        if (strings.size() == 3)
            env->CallStaticVoidMethod(method->classRef, method->method, strings[0], strings[1], strings[2]);
        clearJavaException(env);
    }
    // Local references are otherwise freed when a native method returns to Java or the thread
    // detaches, so they would pile up on a long-lived native thread.
    for (jstring s : strings)
        if (s) env->DeleteLocalRef(s);
    env->DeleteLocalRef(method->classRef);
}
}  // namespace

JniHostBridge::JniHostBridge(JavaVM* vm, std::string activityClass)
    : vm_(vm), activityClass_(std::move(activityClass)) {}

void JniHostBridge::sendMail(const std::string& address, const std::string& subject,
                             const std::string& body) {
    callWithStrings(vm_, activityClass_, "callMail",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {address, subject, body});
}

void JniHostBridge::openWeb(const std::string& url) {
    callWithStrings(vm_, activityClass_, "callWeb", "(Ljava/lang/String;)V", {url});
}

std::string JniHostBridge::deviceLanguage() {
    auto method =
        findStaticMethod(vm_, activityClass_.c_str(), "callGetDeviceLanguage", "()Ljava/lang/String;");
    if (!method) return {};
    JNIEnv* env = method->env;
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(method->classRef, method->method));
    std::string text;
    // After a throw the result must not be used, so the exception is checked first. A failed
    // lookup, a throw and a null result all give empty text.
    if (!clearJavaException(env)) text = fromJavaString(env, result);
    if (result) env->DeleteLocalRef(result);
    env->DeleteLocalRef(method->classRef);
    return text;
}

bool JniHostBridge::isInternetConnected() {
    auto method = findStaticMethod(vm_, activityClass_.c_str(), "callIsInternetConnection", "()Z");
    if (!method) return false;
    JNIEnv* env = method->env;
    jboolean result = env->CallStaticBooleanMethod(method->classRef, method->method);
    // The exception check stands first so that it runs whatever the result is; an exception left
    // pending would break later JNI calls.
    bool connected = !clearJavaException(env) && result == JNI_TRUE;
    env->DeleteLocalRef(method->classRef);
    return connected;
}

int64_t JniHostBridge::availableStorageMB() {
    auto method = findStaticMethod(vm_, activityClass_.c_str(), "tryGetAvailableInternalMemorySize", "()J");
    if (!method) return 0;
    JNIEnv* env = method->env;
    jlong result = env->CallStaticLongMethod(method->classRef, method->method);
    // The returned number means nothing after a throw and is replaced by 0. Otherwise it is handed
    // on just as Java gives it, without a unit conversion.
    if (clearJavaException(env)) result = 0;
    env->DeleteLocalRef(method->classRef);
    return static_cast<int64_t>(result);
}
