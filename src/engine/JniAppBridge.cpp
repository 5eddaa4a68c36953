/*
 * Calls static Java methods from C++ by class path and method name. Each public call goes through
 * invoke, which obtains an env for the current thread, finds the class, looks up the method, runs
 * the call and clears any exception. Failures are logged and yield a default value, 0 or an empty
 * string, so callers cannot tell them from a real result of that value. Classes are kept as global
 * references in classes_ until the bridge is destroyed.
 */
#include "engine/JniAppBridge.h"

#include "engine/Log.h"

#include <vector>

namespace engine {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Detaches, when its thread ends, a thread that a bridge attached; an
// attached thread left behind would keep the VM from shutting down.
class AttachedThread {
public:
    void markAttached(JavaVM* vm) { vm_ = vm; }
    ~AttachedThread() {
        if (vm_) vm_->DetachCurrentThread();
    }

private:
    // Stays null on threads that were already attached, which must not be detached here because
    // their attachment belongs to someone else.
    JavaVM* vm_ = nullptr;
};

thread_local AttachedThread attachedThread;

// Picks the length by range and puts six bits in each trailing byte. U+00E9 gives C3 A9, and
// U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(jchar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(jchar c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Standard UTF-8 from the string's UTF-16 (JNI's own "UTF" form differs for
// NUL and characters beyond the BMP); a lone surrogate becomes U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    // Copies the units out, so there is no pinned buffer to release.
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const jchar unit = units[i];
        // The bound check comes before the look ahead, so a string ending in a high surrogate
        // falls through to the replacement branch.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// Needs the exception cleared beforehand, since it calls Java methods and JNI forbids that while
// one is pending.
std::string describeThrowable(JNIEnv* env, jthrowable thrown) {
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    // One of the few JNI calls allowed with an exception pending, as is the case when GetMethodID
    // has failed.
    env->DeleteLocalRef(type);
    auto text = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // Covers a failed lookup, a toString that itself throws and one that returns null; the fixed
    // text stands in for all three.
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "an exception";
    }
    std::string described = toUtf8(env, text);
    env->DeleteLocalRef(text);
    return described;
}

// Clears a pending exception and logs it; true when there was one.
bool clearException(JNIEnv* env, const std::string& where) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    Log::error("AppBridge: " + where + " threw " + describeThrowable(env, thrown));
    // A natively attached thread does not return to Java, which would free local references, so
    // they are deleted by hand.
    env->DeleteLocalRef(thrown);
    return true;
}

// A missing class or method is expected to stay missing: clear the error and
// say so once.
void clearMissing(JNIEnv* env, const std::string& what) {
    // FindClass and GetStaticMethodID leave an exception pending when they fail, and it would
    // block the next JNI call.
    env->ExceptionClear();
    Log::warnOnce("AppBridge missing " + what, "AppBridge: cannot find " + what);
}

} // namespace

JniAppBridge::JniAppBridge(JavaVM* vm) : vm_(vm) {}

JniAppBridge::~JniAppBridge() {
    // With nothing cached there is no reason to attach this thread to the VM.
    if (classes_.empty()) return;
    JNIEnv* env = currentEnv();
    if (!env) return;
    for (const auto& entry : classes_) env->DeleteGlobalRef(entry.second);
}

// Looks the class up ahead of its first call. On Android, FindClass on a natively attached thread
// searches only the system class loader, so application classes need caching from a thread that
// can see them.
bool JniAppBridge::cacheClass(const std::string& classPath) {
    JNIEnv* env = currentEnv();
    return env && findClass(env, classPath);
}

int JniAppBridge::callStaticIntMethod(const std::string& classPath, const std::string& method) {
    return invoke<int>(classPath, method, kIntSignature,
                       [](JNIEnv* env, jclass type, jmethodID id) { return env->CallStaticIntMethod(type, id); });
}

int JniAppBridge::callStaticIntMethod(const std::string& classPath, const std::string& method, int arg) {
    return invoke<int>(classPath, method, kIntWithIntSignature, [arg](JNIEnv* env, jclass type, jmethodID id) {
        // The argument travels through C varargs, where its type has to match the jint that the
        // signature promises.
        return env->CallStaticIntMethod(type, id, static_cast<jint>(arg));
    });
}

std::string JniAppBridge::callStaticStringMethod(const std::string& classPath, const std::string& method) {
    return invoke<std::string>(classPath, method, kStringSignature,
                               [](JNIEnv* env, jclass type, jmethodID id) -> std::string {
                                   auto text = static_cast<jstring>(env->CallStaticObjectMethod(type, id));
                                   // A Java null and a method that threw both end here as an empty
                                   // string.
                                   if (!text) return {};
                                   // A pending exception is reported by invoke.
                                   std::string result = env->ExceptionCheck() ? std::string() : toUtf8(env, text);
                                   env->DeleteLocalRef(text);
                                   return result;
                               });
}

JNIEnv* JniAppBridge::currentEnv() {
    if (!vm_) {
        Log::warnOnce("AppBridge no Java VM", "AppBridge: no Java VM to call");
        return nullptr;
    }
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, kJniVersion);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread is attached, and it is marked only once that succeeds, so its exit
    // detaches exactly what was attached here.
    if (state == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        attachedThread.markAttached(vm_);
        return static_cast<JNIEnv*>(env);
    }
    Log::error("AppBridge: this thread cannot use the Java VM");
    return nullptr;
}

// Returns a reference owned by classes_, which callers must not delete. Failed lookups are not
// remembered, so the next call tries again.
jclass JniAppBridge::findClass(JNIEnv* env, const std::string& classPath) {
    const auto cached = classes_.find(classPath);
    if (cached != classes_.end()) return cached->second;
    jclass local = env->FindClass(classPath.c_str());
    if (!local) {
        clearMissing(env, "class " + classPath);
        return nullptr;
    }
    // A local reference is valid only on this thread and for a limited time; the global one can be
    // kept and used from other threads.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        clearException(env, "keeping class " + classPath);
        return nullptr;
    }
    classes_.emplace(classPath, global);
    return global;
}

template <class Result, class Call>
Result JniAppBridge::invoke(const std::string& classPath, const std::string& method, const char* signature,
                            Call call) {
    JNIEnv* env = currentEnv();
    if (!env) return Result();
    jclass type = findClass(env, classPath);
    if (!type) return Result();
    // The signature is part of the name, so overloads of one method are told apart in the log.
    const std::string name = classPath + "." + method + signature;
    jmethodID id = env->GetStaticMethodID(type, method.c_str(), signature);
    if (!id) {
        clearMissing(env, "static method " + name);
        return Result();
    }
    Result result = call(env, type, id);
    // After a throw the returned value means nothing, so it is replaced by the default.
    if (clearException(env, name)) return Result();
    return result;
}

} // namespace engine
