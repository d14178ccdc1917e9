// The Android app's activity (android/) against the native host bridge on a real Java machine:
// the activity is compiled with stand-ins for the few Android and SDL classes it uses, whose
// answers the tests set through static fields. A wrong name or signature on either side leaves
// the bridge with its neutral values, which these tests tell from the activity's answers.
#include <gtest/gtest.h>
#include <jni.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/host/jni/JniHostBridge.h"
#include "engine/core/Log.h"
#include "tests/app/JavaMachine.h"

namespace {
namespace fs = std::filesystem;

class AndroidActivityTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::setLogToStderr(false);
        // A process can hold one Java machine, so it is kept in a static member and started when
        // there is none yet. Suites derived from this fixture run this function again and find it
        // ready.
        if (!vm) vm = jnitest::startJavaMachine(ASTRELLE_ANDROID_JAVA_CLASSES, env);
        ASSERT_NE(vm, nullptr);
    }

    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        // The process id keeps parallel runs apart, and clearing the folder first removes anything
        // left by an earlier process with the same id.
        dir = fs::temp_directory_path() / ("astrelle_android_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "files");
        setString("android/content/Context", "filesDirectory", (dir / "files").string());
        // Static Java fields keep their values from test to test, so these are set back to a
        // working device, and lastStarted to null, before each one.
        setBool("org/libsdl/app/SDLActivity", "started", true);
        setBool("android/content/Context", "anAppOpensIntents", true);
        setBool("android/content/Context", "hasConnectivityService", true);
        setObject("android/content/Context", "lastStarted", "Landroid/content/Intent;", nullptr);
    }
    void TearDown() override { fs::remove_all(dir); }

    jclass find(const char* className) {
        jclass c = env->FindClass(className);
        EXPECT_NE(c, nullptr) << className;
        return c;
    }
    // type is a JNI signature, an object class written as "Landroid/content/Intent;"; it has to
    // match the field's declared type or the lookup fails.
    void setObject(const char* className, const char* field, const char* type, jobject value) {
        jclass c = find(className);
        env->SetStaticObjectField(c, env->GetStaticFieldID(c, field, type), value);
        env->DeleteLocalRef(c);
    }
    void setString(const char* className, const char* field, const std::string& value) {
        jstring text = jnitest::newString(env, value);
        setObject(className, field, "Ljava/lang/String;", text);
        env->DeleteLocalRef(text);
    }
    void setBool(const char* className, const char* field, bool value) {
        jclass c = find(className);
        env->SetStaticBooleanField(c, env->GetStaticFieldID(c, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(c);
    }
    void setLong(const char* className, const char* field, int64_t value) {
        jclass c = find(className);
        env->SetStaticLongField(c, env->GetStaticFieldID(c, field, "J"), value);
        env->DeleteLocalRef(c);
    }
    // The text is copied into value before its reference is deleted. A null field gives "<null>".
    std::string staticString(const char* className, const char* field) {
        jclass c = find(className);
        auto text = static_cast<jstring>(
            env->GetStaticObjectField(c, env->GetStaticFieldID(c, field, "Ljava/lang/String;")));
        std::string value = jnitest::utf8Of(env, text);
        if (text) env->DeleteLocalRef(text);
        env->DeleteLocalRef(c);
        return value;
    }
    // Sets the default locale of the whole Java machine, which lasts until the next call; tag is a
    // language tag such as "ko-KR".
    void setDefaultLocale(const char* tag) {
        jclass locale = find("java/util/Locale");
        jstring text = jnitest::newString(env, tag);
        jobject value = env->CallStaticObjectMethod(
            locale,
            env->GetStaticMethodID(locale, "forLanguageTag", "(Ljava/lang/String;)Ljava/util/Locale;"), text);
        env->CallStaticVoidMethod(
            locale, env->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V"), value);
        env->DeleteLocalRef(value);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(locale);
    }

    /// What the activity last started: action, data, flags and extras as one line each.
    struct Started {
        bool any = false;
        std::string action, data, email, subject, text;
        int flags = 0;
    };
    // Reads the intent back through its own getters. With no intent started, it returns at once
    // with any false and the texts empty; a string getter that returns null reads "<null>"
    // instead.
    Started lastStarted() {
        Started s;
        jclass context = find("android/content/Context");
        jobject intent = env->GetStaticObjectField(
            context, env->GetStaticFieldID(context, "lastStarted", "Landroid/content/Intent;"));
        env->DeleteLocalRef(context);
        if (!intent) return s;
        s.any = true;
        jclass c = env->GetObjectClass(intent);
        auto text = [&](const char* method, const char* signature, auto... args) {
            auto value = static_cast<jstring>(
                env->CallObjectMethod(intent, env->GetMethodID(c, method, signature), args...));
            std::string out = jnitest::utf8Of(env, value);
            if (value) env->DeleteLocalRef(value);
            return out;
        };
        auto extra = [&](const char* name) {
            jstring key = jnitest::newString(env, name);
            std::string out = text("getStringExtra", "(Ljava/lang/String;)Ljava/lang/String;", key);
            env->DeleteLocalRef(key);
            return out;
        };
        s.action = text("getAction", "()Ljava/lang/String;");
        jobject data = env->CallObjectMethod(intent, env->GetMethodID(c, "getData", "()Landroid/net/Uri;"));
        if (data) {
            jclass uri = env->GetObjectClass(data);
            auto value = static_cast<jstring>(
                env->CallObjectMethod(data, env->GetMethodID(uri, "toString", "()Ljava/lang/String;")));
            s.data = jnitest::utf8Of(env, value);
            env->DeleteLocalRef(value);
            env->DeleteLocalRef(uri);
            env->DeleteLocalRef(data);
        }
        s.flags = env->CallIntMethod(intent, env->GetMethodID(c, "getFlags", "()I"));
        jstring key = jnitest::newString(env, "android.intent.extra.EMAIL");
        auto addresses = static_cast<jobjectArray>(env->CallObjectMethod(
            intent, env->GetMethodID(c, "getStringArrayExtra", "(Ljava/lang/String;)[Ljava/lang/String;"),
            key));
        env->DeleteLocalRef(key);
        if (addresses) {
            for (jsize i = 0; i < env->GetArrayLength(addresses); ++i) {
                auto address = static_cast<jstring>(env->GetObjectArrayElement(addresses, i));
                s.email += (i ? "," : "") + jnitest::utf8Of(env, address);
                env->DeleteLocalRef(address);
            }
            env->DeleteLocalRef(addresses);
        }
        s.subject = extra("android.intent.extra.SUBJECT");
        s.text = extra("android.intent.extra.TEXT");
        env->DeleteLocalRef(c);
        env->DeleteLocalRef(intent);
        return s;
    }

    // Android's Intent.FLAG_ACTIVITY_NEW_TASK, which starting an activity from a context outside
    // any activity needs. The tests mask with it, so other flags may be set too.
    static constexpr int kNewTask = 0x10000000;
    static inline JavaVM* vm = nullptr;
    // env belongs to the thread that started the machine, so the helpers must be called on that
    // thread.
    static inline JNIEnv* env = nullptr;
    fs::path dir;
};

TEST_F(AndroidActivityTest, TheDeviceLanguageIsTheDefaultLocalesLanguageCode) {
    JniHostBridge bridge(vm);
    // Two English regions give the same "en", so the region must be dropped; the changing codes
    // show that the answer is read anew at each call.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"ko-KR", "ko"}, {"en-US", "en"}, {"en-GB", "en"}, {"ja-JP", "ja"}, {"fr-FR", "fr"}};
    for (const auto& c : cases) {
        setDefaultLocale(c.locale);
        EXPECT_EQ(bridge.deviceLanguage(), c.language) << c.locale;
    }
}

TEST_F(AndroidActivityTest, TheNetworkCountsOnlyWhenTheActiveOneReachesTheInternet) {
    JniHostBridge bridge(vm);
    // The first row alone has everything in place. Each later row takes something away: internet
    // access, the active network along with it, the connectivity service, and last the started
    // activity.
    const struct {
        bool service, active, internet, started, connected;
    } cases[] = {
        {true, true, true, true, true},   {true, true, false, true, false}, {true, false, false, true, false},
        {false, true, true, true, false}, {true, true, true, false, false},
    };
    for (const auto& c : cases) {
        setBool("android/content/Context", "hasConnectivityService", c.service);
        setBool("android/net/ConnectivityManager", "hasActiveNetwork", c.active);
        setBool("android/net/ConnectivityManager", "reachesInternet", c.internet);
        setBool("org/libsdl/app/SDLActivity", "started", c.started);
        EXPECT_EQ(bridge.isInternetConnected(), c.connected)
            << c.service << c.active << c.internet << c.started;
    }
}

TEST_F(AndroidActivityTest, FreeStorageIsMeasuredInTheFilesDirectoryInWholeMegabytes) {
    JniHostBridge bridge(vm);
    // The division rounds down: 1048575 bytes is one short of a megabyte and gives 0, 150
    // megabytes and one byte gives 150. The last row, 5000000000000 / 1048576 = 4768371.58, gives
    // 4768371 and needs more than 32 bits for its bytes.
    const struct {
        int64_t bytes, megabytes;
    } cases[] = {{0, 0},
                 {1048575, 0},
                 {100 * 1048576LL, 100},
                 {150 * 1048576LL + 1, 150},
                 {5'000'000'000'000LL, 4768371}};
    for (const auto& c : cases) {
        setLong("android/os/StatFs", "availableBytes", c.bytes);
        EXPECT_EQ(bridge.availableStorageMB(), c.megabytes) << c.bytes;
    }
    EXPECT_EQ(staticString("android/os/StatFs", "lastPath"), (dir / "files").string());
    // StatFs still holds the last row's bytes, so the 0 comes from the activity not being started
    // and not from an empty disk.
    setBool("org/libsdl/app/SDLActivity", "started", false);
    EXPECT_EQ(bridge.availableStorageMB(), 0);
}

TEST_F(AndroidActivityTest, AWebPageOpensInAViewIntentInANewTask) {
    JniHostBridge bridge(vm);
    // The Korean and Japanese characters have to arrive as they are, not percent-encoded.
    bridge.openWeb("https://example.org/책?q=日本");
    Started s = lastStarted();
    ASSERT_TRUE(s.any);
    EXPECT_EQ(s.action, "android.intent.action.VIEW");
    EXPECT_EQ(s.data, "https://example.org/책?q=日本");
    EXPECT_EQ(s.flags & kNewTask, kNewTask);
}

TEST_F(AndroidActivityTest, MailOpensAComposerWithAddressSubjectAndBody) {
    JniHostBridge bridge(vm);
    // The globe lies outside the 16-bit range and takes two UTF-16 units. JNI's modified UTF-8
    // writes such a character differently from standard UTF-8, so this text shows whether the
    // conversion keeps it. The line break must come through as well.
    bridge.sendMail("reader@example.org", "태양계 그림책", "月と地球 🌏\n두 줄");
    Started s = lastStarted();
    ASSERT_TRUE(s.any);
    EXPECT_EQ(s.action, "android.intent.action.SENDTO");
    EXPECT_EQ(s.data, "mailto:reader@example.org");
    EXPECT_EQ(s.email, "reader@example.org");
    EXPECT_EQ(s.subject, "태양계 그림책");
    EXPECT_EQ(s.text, "月と地球 🌏\n두 줄");
    EXPECT_EQ(s.flags & kNewTask, kNewTask);
}

TEST_F(AndroidActivityTest, NoAppForTheAddressOrNoActivityYetIsNotAFault) {
    JniHostBridge bridge(vm);
    setBool("android/content/Context", "anAppOpensIntents", false);
    bridge.openWeb("https://example.org/");
    bridge.sendMail("a@b.c", "s", "b");
    // Neither call may leave an intent behind or a Java exception pending; most JNI calls are not
    // allowed while one is pending.
    EXPECT_FALSE(lastStarted().any);
    EXPECT_FALSE(env->ExceptionCheck());
    setBool("android/content/Context", "anAppOpensIntents", true);
    setBool("org/libsdl/app/SDLActivity", "started", false);
    bridge.openWeb("https://example.org/");
    EXPECT_FALSE(lastStarted().any);
    // With the activity back the same call succeeds, which shows that the failures above came from
    // the fields and not from a dead bridge.
    setBool("org/libsdl/app/SDLActivity", "started", true);
    bridge.openWeb("https://example.org/");
    EXPECT_TRUE(lastStarted().any);
}

TEST_F(AndroidActivityTest, SdlStartsTheBookWithItsDataAndAssetsInTheFilesDirectory) {
    jclass activity = find("com/tessolin/velmora/VeskTrellinActivity");
    jobject instance = env->NewObject(activity, env->GetMethodID(activity, "<init>", "()V"));
    ASSERT_NE(instance, nullptr);
    // Joins the returned words with single spaces, so one comparison checks content and order; a
    // null array gives an empty line.
    auto words = [&](const char* method) {
        auto array = static_cast<jobjectArray>(
            env->CallObjectMethod(instance, env->GetMethodID(activity, method, "()[Ljava/lang/String;")));
        std::string line;
        for (jsize i = 0; array && i < env->GetArrayLength(array); ++i) {
            auto word = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            line += (i ? " " : "") + jnitest::utf8Of(env, word);
            env->DeleteLocalRef(word);
        }
        if (array) env->DeleteLocalRef(array);
        return line;
    };
    std::string files = (dir / "files").string();
    EXPECT_EQ(words("getArguments"), "--data-dir " + files + " --assets " + files + "/app-assets");
    // The book's library comes last: SDL looks for SDL_main in it.
    EXPECT_EQ(words("getLibraries"), "SDL2 SDL2_image SDL2_mixer SDL2_ttf astrelle");
    env->DeleteLocalRef(instance);
    env->DeleteLocalRef(activity);
}

// --- the app's own assets, copied out of the APK ---

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields an empty string, so a missing copy fails the comparison
    // with the expected text.
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Adds a folder that plays the APK's assets and the update time the package manager reports.
// install() stands for one start of the app, so a test changes the folder or the time between two
// calls and looks at what copied() then holds.
class AppAssetsTest : public AndroidActivityTest {
  protected:
    void SetUp() override {
        // The base creates dir's tree afresh, so it has to run before the APK folder is written.
        AndroidActivityTest::SetUp();
        apk = dir / "apk";
        writeText(apk / "app-assets" / "P2.csb", "timeline");
        // The length is given because the bytes contain a zero; without it the string would end
        // after four of the six bytes.
        writeText(apk / "app-assets" / "Images" / "common" / "Btn_L.png", std::string("\x89PNG\0\x01", 6));
        setString("android/content/res/AssetManager", "root", apk.string());
        setBool("android/content/pm/PackageManager", "known", true);
        setLong("android/content/pm/PackageManager", "lastUpdateTime", 1000);
    }

    void install() {
        jclass activity = find("com/tessolin/velmora/VeskTrellinActivity");
        jclass context = find("android/content/Context");
        jobject instance = env->NewObject(context, env->GetMethodID(context, "<init>", "()V"));
        env->CallStaticVoidMethod(
            activity, env->GetStaticMethodID(activity, "installAppAssets", "(Landroid/content/Context;)V"),
            instance);
        // The failure is recorded first, then the exception is cleared so that it does not stay
        // pending for later JNI calls.
        EXPECT_FALSE(env->ExceptionCheck());
        env->ExceptionClear();
        env->DeleteLocalRef(instance);
        env->DeleteLocalRef(context);
        env->DeleteLocalRef(activity);
    }

    fs::path copied() const { return dir / "files" / "app-assets"; }
    fs::path apk;
};

TEST_F(AppAssetsTest, TheFirstStartCopiesTheAssetsTreeIntoTheFilesDirectory) {
    install();
    EXPECT_EQ(readText(copied() / "P2.csb"), "timeline");
    EXPECT_EQ(readText(copied() / "Images" / "common" / "Btn_L.png"), std::string("\x89PNG\0\x01", 6));
}

TEST_F(AppAssetsTest, TheCopyIsRenewedOnlyWhenTheAppWasUpdated) {
    install();
    writeText(apk / "app-assets" / "P2.csb", "updated timeline");
    install();
    EXPECT_EQ(readText(copied() / "P2.csb"), "timeline");  // same version: kept

    fs::remove_all(apk / "app-assets" / "Images");  // an APK holds no empty folders
    // Moves the update time from SetUp's 1000 to 2000, so this start counts as an update.
    setLong("android/content/pm/PackageManager", "lastUpdateTime", 2000);
    install();
    EXPECT_EQ(readText(copied() / "P2.csb"), "updated timeline");
    EXPECT_FALSE(fs::exists(copied() / "Images" / "common" / "Btn_L.png"));  // nothing stale is left
}

TEST_F(AppAssetsTest, AnUnknownVersionCopiesAtEveryStart) {
    // The update time stays 1000 for both starts, which would keep the old copy if the version
    // were known.
    setBool("android/content/pm/PackageManager", "known", false);
    install();
    writeText(apk / "app-assets" / "P2.csb", "updated timeline");
    install();
    EXPECT_EQ(readText(copied() / "P2.csb"), "updated timeline");
}

}  // namespace
