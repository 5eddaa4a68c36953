/*
 * Sends rewarded-video requests to the app and turns its ad results into game effects. goVideo
 * keeps the type and slot in statics, and videoCallBack reads them again when the result comes
 * back, since the app returns only one integer. The JNI entry points at the end run on the app's
 * thread and touch none of that state; they only queue the matching callback.
 */
#include "core/Deposit.h"

#include "content/UnitInfo.h"
#include "core/Data2.h"
#include "core/Java.h"
#include "core/gVar.h"
#include "engine/AppBridge.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

#include <jni.h>

#include <string>

namespace {

constexpr int kAdShownSplash = 0;
constexpr int kAdShownInterstitial = 1;
constexpr int kAdShownVideo = 2;

bool validHero(int hero) { return hero >= 0 && hero < gVar::heroCount; }

// The slot must already have passed validHero, because it is used as an index without a check
// here.
void restHero(int hero) {
    gVar::hero_status[static_cast<std::size_t>(hero)] = UnitInfo::fullCondition;
    gVar::saveRestData();
}

// The app calls on a thread of its own: the value goes to the main thread,
// which runs the callback at its next frame.
void handToMainThread(void (*callback)(int), jint result) {
    engine::MainThreadQueue::shared().post([callback, value = static_cast<int>(result)] { callback(value); });
}

} // namespace

int Deposit::video_type = 0;
int Deposit::video_value = 0;
int Deposit::respawnAdFlag = 0;

void Deposit::goVideo(int type, int value) {
    if (!gVar::supportAdver) return;
    video_type = type;
    video_value = value;
    videoShow();
}

void Deposit::videoShow() {
    // The type is shifted by 4, so a rest video goes out as 5 and a trial video as 6. The
    // supportAdver check sits in goVideo; this method makes none of its own.
    engine::AppBridge::getInstance()->callStaticIntMethod(Java::getPackageName(Java::bridgeClass), "showAdScreen",
                                                          video_type + videoCodeBase);
}

void Deposit::videoCallBack(int result) {
    if (result < 1) return;
    // Counted before the type and slot are checked, so a watched video counts even when it grants
    // no reward.
    Data2::sumAdOver(kAdShownVideo);
    if (video_type != videoRestHero && video_type != videoTryHero) return;
    // The slot came with the request; one that names no hero rewards nothing.
    if (!validHero(video_value)) {
        engine::Log::warning("Deposit: video reward for hero " + std::to_string(video_value) + " dropped");
        return;
    }
    if (video_type == videoRestHero) {
        restHero(video_value);
    } else {
        gVar::tryHero(video_value);
    }
}

void Deposit::adScreenCallBack(int result) {
    if (result <= 0) return;
    respawnAdFlag = 1;
    Data2::sumAdOver(kAdShownInterstitial);
}

void Deposit::adKaiScreenCallBack(int) { Data2::sumAdOver(kAdShownSplash); }

extern "C" JNIEXPORT void JNICALL Java_com_tarnix_tools_JavaInterface_videoCallBack(JNIEnv*, jclass, jint result) {
    handToMainThread(&Deposit::videoCallBack, result);
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnix_tools_JavaInterface_adCallBack(JNIEnv*, jclass, jint result) {
    handToMainThread(&Deposit::adScreenCallBack, result);
}

extern "C" JNIEXPORT void JNICALL Java_com_tarnix_tools_JavaInterface_adKaiCallBack(JNIEnv*, jclass, jint result) {
    handToMainThread(&Deposit::adKaiScreenCallBack, result);
}
