#pragma once

#include <memory>
#include <string>

namespace engine {

// Calls into static methods of the app's Java side, named by class path
// ("org/example/App") and method; each overload matches one JNI signature.
// Main thread only.
class AppBridge {
public:
    static constexpr const char* kIntSignature = "()I";
    static constexpr const char* kIntWithIntSignature = "(I)I";
    static constexpr const char* kStringSignature = "()Ljava/lang/String;";

    virtual ~AppBridge() = default;

    virtual int callStaticIntMethod(const std::string& classPath, const std::string& method) = 0;
    virtual int callStaticIntMethod(const std::string& classPath, const std::string& method, int arg) = 0;
    virtual std::string callStaticStringMethod(const std::string& classPath, const std::string& method) = 0;

    // A desktop bridge until another is installed; null reinstalls one.
    static AppBridge* getInstance();
    static void setInstance(std::unique_ptr<AppBridge> bridge);
};

} // namespace engine
