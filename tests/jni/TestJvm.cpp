/*
 * Starts the one Java VM of the test process, loads the game library into it and wraps the static
 * methods of the test Java class for the tests. The wrappers share a pattern: look up the method
 * by name and signature, call it, free the local references, then let check turn a Java exception
 * into a test failure. They use the environment of the thread that created the VM, so they must
 * run on that thread. A failure during start-up aborts the process, since no test could go on
 * without the VM.
 */
#include "TestJvm.h"

#include "engine/AppBridge.h"
#include "engine/JniAppBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
// The JVM and the JDK's native libraries keep their memory until the process
// ends; leaks through the game's own frames are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif

namespace testsupport {

// Built on first use and then kept, because a process can hold just one Java VM.
TestJvm& TestJvm::shared() {
    static TestJvm jvm;
    return jvm;
}

// The order is fixed: the VM gives the environment, the environment finds the class, and loading
// the library needs both.
TestJvm::TestJvm() {
    // The option below points into this string, so it must live until the VM has been created.
    std::string classPath = std::string("-Djava.class.path=") + JNI_TEST_CLASSPATH;
    // With -Xcheck:jni the VM checks the arguments and state of JNI calls, so misuse by the bridge
    // shows up in the test output.
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM doesn't know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, &env, &args) != JNI_OK) {
        std::fprintf(stderr, "TestJvm: cannot start a Java VM\n");
        std::abort();
    }
    env_ = static_cast<JNIEnv*>(env);
    jclass local = env_->FindClass(bridgeClass);
    if (!local) {
        env_->ExceptionDescribe();
        std::abort();
    }
    // A global reference keeps the class usable for the life of the process.
    bridge_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
    loadGameLibrary();
}

void TestJvm::loadGameLibrary() {
    jstring path = newString(GAME_LIBRARY_FILE);
    env_->CallStaticVoidMethod(bridge_, method("loadLibrary", "(Ljava/lang/String;)V"), path);
    env_->DeleteLocalRef(path);
    // Aborts instead of using check, because without the library there is nothing to test.
    if (env_->ExceptionCheck()) {
        env_->ExceptionDescribe();
        std::abort();
    }
    // The cast gives null if the installed bridge is of another kind or there is none. Comparing
    // VMs then shows that the bridge was set up for this one.
    auto* installed = dynamic_cast<engine::JniAppBridge*>(engine::AppBridge::getInstance());
    loadInstalledJniBridge_ = installed && installed->getJavaVM() == vm_;
}

void TestJvm::reset() {
    env_->CallStaticVoidMethod(bridge_, method("reset", "()V"));
    check("reset");
}

void TestJvm::setAnswer(const std::string& name, int value) {
    jstring text = newString(name);
    env_->CallStaticVoidMethod(bridge_, method("setAnswer", "(Ljava/lang/String;I)V"), text, value);
    env_->DeleteLocalRef(text);
    check("setAnswer");
}

// The text goes over as UTF-16 with its length, not through newString, so zero characters and lone
// surrogates reach Java unchanged.
void TestJvm::setDistrict(const std::optional<std::u16string>& text) {
    jstring value = nullptr;
    if (text) {
        value = env_->NewString(reinterpret_cast<const jchar*>(text->data()), static_cast<jsize>(text->size()));
    }
    env_->CallStaticVoidMethod(bridge_, method("setDistrict", "(Ljava/lang/String;)V"), value);
    if (value) env_->DeleteLocalRef(value);
    check("setDistrict");
}

void TestJvm::throwFrom(const std::string& name) {
    jstring text = newString(name);
    env_->CallStaticVoidMethod(bridge_, method("throwFrom", "(Ljava/lang/String;)V"), text);
    env_->DeleteLocalRef(text);
    check("throwFrom");
}

// Gives an empty list if Java returned no array.
std::vector<std::string> TestJvm::takeCalls() {
    auto calls = static_cast<jobjectArray>(
        env_->CallStaticObjectMethod(bridge_, method("takeCalls", "()[Ljava/lang/String;")));
    check("takeCalls");
    std::vector<std::string> out;
    if (!calls) return out;
    const jsize count = env_->GetArrayLength(calls);
    for (jsize i = 0; i < count; ++i) {
        auto call = static_cast<jstring>(env_->GetObjectArrayElement(calls, i));
        out.push_back(toString(call));
        // Freed inside the loop: this thread doesn't return to Java between calls, so local
        // references would pile up.
        env_->DeleteLocalRef(call);
    }
    env_->DeleteLocalRef(calls);
    return out;
}

std::string TestJvm::lastCallerThread() {
    auto name = static_cast<jstring>(
        env_->CallStaticObjectMethod(bridge_, method("lastCallerThread", "()Ljava/lang/String;")));
    check("lastCallerThread");
    // toString needs a real string, so a null name becomes empty text here.
    std::string out = name ? toString(name) : std::string();
    if (name) env_->DeleteLocalRef(name);
    return out;
}

bool TestJvm::threadAlive(const std::string& name) {
    jstring text = newString(name);
    const jboolean alive = env_->CallStaticBooleanMethod(bridge_, method("threadAlive", "(Ljava/lang/String;)Z"), text);
    env_->DeleteLocalRef(text);
    check("threadAlive");
    return alive == JNI_TRUE;
}

void TestJvm::callBackFromThread(const std::string& entryPoint, int result) {
    jstring text = newString(entryPoint);
    env_->CallStaticVoidMethod(bridge_, method("callBackFromThread", "(Ljava/lang/String;I)V"), text, result);
    env_->DeleteLocalRef(text);
    check("callBackFromThread " + entryPoint);
}

// The signature must match the Java method exactly, return type included; "(Ljava/lang/String;I)V"
// takes a string and an int and returns nothing. A failed lookup names both in the test failure.
jmethodID TestJvm::method(const char* name, const char* signature) {
    jmethodID id = env_->GetStaticMethodID(bridge_, name, signature);
    check(std::string("finding ") + name + signature);
    return id;
}

// NewStringUTF reads modified UTF-8 up to the first zero byte, which equals plain text for the
// ASCII names passed here.
jstring TestJvm::newString(const std::string& text) { return env_->NewStringUTF(text.c_str()); }

// Copies the characters before releasing them, since the pointer is invalid afterwards. The text
// must not be null.
std::string TestJvm::toString(jstring text) {
    const char* chars = env_->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env_->ReleaseStringUTFChars(text, chars);
    return out;
}

// The exception is cleared so that the next JNI call is allowed. ADD_FAILURE doesn't stop the
// test, so the caller carries on after it.
void TestJvm::check(const std::string& what) {
    if (!env_->ExceptionCheck()) return;
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

} // namespace testsupport
