#pragma once

#include "engine/AppBridge.h"

#include <jni.h>

#include <map>
#include <string>

namespace engine {

// The bridge on the phone: calls the static methods through the app's Java
// VM. A thread the VM does not know yet is attached on its first call and
// detached when it ends. Every failure (a class or method that cannot be
// found, a thrown Java exception) is logged, cleared, and answers 0 or empty
// text. Used from one thread at a time.
class JniAppBridge : public AppBridge {
public:
    explicit JniAppBridge(JavaVM* vm);
    ~JniAppBridge() override;
    JniAppBridge(const JniAppBridge&) = delete;
    JniAppBridge& operator=(const JniAppBridge&) = delete;

    // Looks the class up now and keeps it. Call it while the app's class
    // loader is current (in JNI_OnLoad): a thread attached later finds only
    // the system classes.
    bool cacheClass(const std::string& classPath);

    int callStaticIntMethod(const std::string& classPath, const std::string& method) override;
    int callStaticIntMethod(const std::string& classPath, const std::string& method, int arg) override;
    std::string callStaticStringMethod(const std::string& classPath, const std::string& method) override;

    JavaVM* getJavaVM() const { return vm_; }

private:
    // The calling thread's environment, attaching the thread when needed;
    // null when the VM refuses.
    JNIEnv* currentEnv();
    jclass findClass(JNIEnv* env, const std::string& classPath);
    template <class Result, class Call>
    Result invoke(const std::string& classPath, const std::string& method, const char* signature, Call call);

    JavaVM* vm_;
    std::map<std::string, jclass> classes_;
};

} // namespace engine
