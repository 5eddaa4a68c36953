#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The test process's one Java VM: started on first use with the test bridge
// class on its class path, then the game library is loaded into it as the
// app loads it. It lives until the process ends. The helpers drive the test
// bridge class directly, not through the game's bridge; main thread only.
class TestJvm {
public:
    static constexpr const char* bridgeClass = "com/tarnix/tools/JavaInterface";

    static TestJvm& shared();

    JavaVM* vm() const { return vm_; }
    JNIEnv* env() const { return env_; }
    // Whether loading the game library left a JNI bridge on this VM installed.
    bool loadInstalledJniBridge() const { return loadInstalledJniBridge_; }

    void reset();
    void setAnswer(const std::string& method, int value);
    // Null makes getDistrict answer a null string.
    void setDistrict(const std::optional<std::u16string>& text);
    // Every later call of that method throws; an empty name stops it.
    void throwFrom(const std::string& method);
    // The calls recorded since the last take, each as "name(arguments)".
    std::vector<std::string> takeCalls();
    std::string lastCallerThread();
    bool threadAlive(const std::string& name);
    // The entry point is called on a new Java thread; returns once it ended.
    void callBackFromThread(const std::string& entryPoint, int result);

private:
    TestJvm();
    void loadGameLibrary();
    jmethodID method(const char* name, const char* signature);
    jstring newString(const std::string& text);
    std::string toString(jstring text);
    // Fails the running test on a pending Java exception and clears it.
    void check(const std::string& what);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass bridge_ = nullptr;
    bool loadInstalledJniBridge_ = false;
};

} // namespace testsupport
