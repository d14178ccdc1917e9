// The JNI host bridge against a real Java machine: the test starts one through the invocation
// interface with the test's host classes (compiled by the build) on its class path.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>

#include "app/VeskJNICalls.h"
#include "app/host/jni/JniHostBridge.h"
#include "engine/core/Log.h"
#include "tests/app/JavaMachine.h"

namespace {

// FindClass wants slashes between the package parts, not dots. A JniHostBridge made without a
// class name talks to this same class.
constexpr const char* kHost = "com/tessolin/velmora/VeskTrellinActivity";

// Tests and Java host meet in the static fields of the host class: the setters prepare the answers
// the host will give, and the getters read back what it received. The machine and its environment
// are shared by all tests of the suite.
class JniBridgeTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::setLogToStderr(false);
        // A process can hold only one Java machine, so an existing one is reused if the suite is
        // set up again. The environment pointer is valid only on the thread that started the
        // machine, which is the one the tests use.
        if (!vm) vm = jnitest::startJavaMachine(ASTRELLE_TEST_JAVA_CLASSES, env);
        ASSERT_NE(vm, nullptr);
    }

    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        host = env->FindClass(kHost);
        ASSERT_NE(host, nullptr);
        // Static Java fields outlive a test, so the call counter has to start from zero each time.
        setInt("calls", 0);
    }
    // Local references are normally freed on return to Java. This thread is native all the way
    // down, so they have to be released by hand or they pile up.
    void TearDown() override { env->DeleteLocalRef(host); }

    jclass classNamed(const char* name) { return env->FindClass(name); }
    void setString(const char* field, const std::string& value) {
        jstring text = jnitest::newString(env, value);
        env->SetStaticObjectField(host, env->GetStaticFieldID(host, field, "Ljava/lang/String;"), text);
        env->DeleteLocalRef(text);
    }
    // A Java null is a different case from an empty string, and setString cannot produce it.
    void setNullString(const char* field) {
        env->SetStaticObjectField(host, env->GetStaticFieldID(host, field, "Ljava/lang/String;"), nullptr);
    }
    std::string getString(const char* field) {
        auto text = static_cast<jstring>(
            env->GetStaticObjectField(host, env->GetStaticFieldID(host, field, "Ljava/lang/String;")));
        std::string value = jnitest::utf8Of(env, text);
        if (text) env->DeleteLocalRef(text);
        return value;
    }
    void setInt(const char* field, int value) {
        env->SetStaticIntField(host, env->GetStaticFieldID(host, field, "I"), value);
    }
    // The class is a parameter here because the counter of another host class is read too.
    int getInt(jclass cls, const char* field) {
        return env->GetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"));
    }
    void setBool(const char* field, bool value) {
        env->SetStaticBooleanField(host, env->GetStaticFieldID(host, field, "Z"),
                                   value ? JNI_TRUE : JNI_FALSE);
    }
    // The field's type is part of the lookup. "J" is the JNI letter for Java's 64-bit long, as "L"
    // already introduces class names.
    void setLong(const char* field, int64_t value) {
        env->SetStaticLongField(host, env->GetStaticFieldID(host, field, "J"), value);
    }

    static inline JavaVM* vm = nullptr;
    static inline JNIEnv* env = nullptr;
    jclass host = nullptr;
};

TEST_F(JniBridgeTest, MailPassesTheThreeTextsInOrderKoreanAndJapaneseIncluded) {
    JniHostBridge bridge(vm);
    // The globe emoji needs four bytes in UTF-8, but JNI's modified UTF-8 writes it as two
    // surrogates of three bytes each. A bridge that mixed the two forms would garble this body
    // while the Korean and Japanese characters still passed.
    bridge.sendMail("reader@example.org", "태양계 그림책", "月と地球 🌏\n두 줄");
    EXPECT_EQ(getString("mailAddress"), "reader@example.org");
    EXPECT_EQ(getString("mailSubject"), "태양계 그림책");
    EXPECT_EQ(getString("mailBody"), "月と地球 🌏\n두 줄");
    EXPECT_EQ(getInt(host, "calls"), 1);
}

TEST_F(JniBridgeTest, WebPassesTheAddress) {
    JniHostBridge bridge(vm);
    bridge.openWeb("https://example.org/책?q=日本");
    EXPECT_EQ(getString("webUrl"), "https://example.org/책?q=日本");
}

TEST_F(JniBridgeTest, DeviceLanguageComesBackAsUtf8) {
    JniHostBridge bridge(vm);
    // "🌏x" has a character after the surrogate pair, which would be lost or shifted if the pair
    // were counted as one Java char.
    for (const char* language : {"ko", "한국어", "日本語", "English", "🌏x", ""}) {
        setString("language", language);
        EXPECT_EQ(bridge.deviceLanguage(), language);
    }
    setNullString("language");
    EXPECT_EQ(bridge.deviceLanguage(), "");
}

TEST_F(JniBridgeTest, NetworkAndStorageAnswersPassUnchanged) {
    JniHostBridge bridge(vm);
    setBool("connected", true);
    EXPECT_TRUE(bridge.isInternetConnected());
    setBool("connected", false);
    EXPECT_FALSE(bridge.isInternetConnected());
    // 5,000,000,000 is above the 32-bit limit of 2,147,483,647, so a cut to int anywhere on the
    // way would change it. The negative value shows that the bridge does not clamp.
    for (int64_t megabytes : {int64_t(0), int64_t(99), int64_t(5'000'000'000), int64_t(-3)}) {
        setLong("freeMegabytes", megabytes);
        EXPECT_EQ(bridge.availableStorageMB(), megabytes);
    }
}

TEST_F(JniBridgeTest, TheBookReachesTheHostThroughVeskJNICalls) {
    VeskJNICalls::setBridge(std::make_unique<JniHostBridge>(vm));
    setString("language", "日本語");
    setBool("connected", true);
    setLong("freeMegabytes", 100);
    EXPECT_EQ(VeskJNICalls::tryGetDeviceLanguage(), "日本語");
    EXPECT_TRUE(VeskJNICalls::tryIsInternetcConnection());
    EXPECT_EQ(VeskJNICalls::tryGetVailableMemorySize(), 100);
    // The null subject arrives in Java as an empty string.
    VeskJNICalls::trySendAnEmail("a@b.c", nullptr, "본문");
    EXPECT_EQ(getString("mailSubject"), "");
    EXPECT_EQ(getString("mailBody"), "본문");
    VeskJNICalls::tryCallWeb("https://example.org/");
    EXPECT_EQ(getString("webUrl"), "https://example.org/");
    // The host's fields still say connected with 100 MB, so the neutral answers below can only
    // come from the missing bridge. Removing it also keeps it from reaching later tests.
    VeskJNICalls::setBridge(nullptr);
    EXPECT_EQ(VeskJNICalls::tryGetDeviceLanguage(), "");
    EXPECT_FALSE(VeskJNICalls::tryIsInternetcConnection());
    EXPECT_EQ(VeskJNICalls::tryGetVailableMemorySize(), 0);
}

/// A host class that cannot answer: every call gives its neutral value and leaves no exception.
void expectNeutral(JNIEnv* env, JniHostBridge& bridge) {
    bridge.sendMail("a@b.c", "s", "b");
    bridge.openWeb("https://example.org/");
    EXPECT_EQ(bridge.deviceLanguage(), "");
    EXPECT_FALSE(bridge.isInternetConnected());
    EXPECT_EQ(bridge.availableStorageMB(), 0);
    // With an exception pending, most JNI functions must not be called, so one left behind would
    // break the next unrelated call on this thread.
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniBridgeTest, MissingClassGivesNeutralValues) {
    // The real host is given answers that are not neutral, so a bridge that fell back to it would
    // be noticed, as would any increase of its counter.
    setBool("connected", true);
    setLong("freeMegabytes", 500);
    setString("language", "en");
    JniHostBridge bridge(vm, "com/tessolin/velmora/NoSuchActivity");
    expectNeutral(env, bridge);
    EXPECT_EQ(getInt(host, "calls"), 0);
}

// JNI finds a method by name and signature together. The class is there but the lookups fail, and
// the counter staying at 0 shows that nothing was called with the wrong arguments.
TEST_F(JniBridgeTest, MethodsWithOtherSignaturesAreNotCalled) {
    jclass mismatched = classNamed("com/tessolin/velmora/MismatchedActivity");
    ASSERT_NE(mismatched, nullptr);
    JniHostBridge bridge(vm, "com/tessolin/velmora/MismatchedActivity");
    expectNeutral(env, bridge);
    EXPECT_EQ(getInt(mismatched, "calls"), 0);
    env->DeleteLocalRef(mismatched);
}

TEST_F(JniBridgeTest, ThrowingHostGivesNeutralValuesAndTheBridgeStillWorksAfterwards) {
    JniHostBridge throwing(vm, "com/tessolin/velmora/ThrowingActivity");
    expectNeutral(env, throwing);
    // The second bridge uses the same thread, so an exception left over from the throwing host
    // would spoil its answer.
    JniHostBridge bridge(vm);
    setString("language", "ja");
    EXPECT_EQ(bridge.deviceLanguage(), "ja");
}

TEST_F(JniBridgeTest, NoJavaMachineGivesNeutralValues) {
    // Only the bridge lacks a machine. The env passed on is still the test's own and serves just
    // for the exception check.
    JniHostBridge bridge(nullptr);
    expectNeutral(env, bridge);
}

}  // namespace
