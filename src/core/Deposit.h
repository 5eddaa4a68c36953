#pragma once

// Rewarded videos and the app's ad callbacks. The app reports a shown ad on
// a thread of its own through the JNI entry points; they hand the result to
// the main thread, where the callbacks below run. Main thread only.
class Deposit {
public:
    Deposit() = delete;

    static constexpr int videoRestHero = 1;
    static constexpr int videoTryHero = 2;
    // Java::showAdScreen code of a rewarded video of type t: t + 4.
    static constexpr int videoCodeBase = 4;

    // The pending rewarded video: its type and the hero slot it rewards.
    static int video_type;
    static int video_value;
    // 1 once an interstitial has been watched; the first fighter waiting to
    // respawn takes it. Every battle starts at 0.
    static int respawnAdFlag;

    // While ads are on: remembers the request, replacing any pending one,
    // and asks the app for the video.
    static void goVideo(int type, int value);
    static void videoShow();

    // result < 1: not watched. Otherwise reports it and grants the reward:
    // a rested hero, or a hero on trial.
    static void videoCallBack(int result);
    // result > 0: the interstitial was watched.
    static void adScreenCallBack(int result);
    // The splash ad was shown, whatever the result.
    static void adKaiScreenCallBack(int result);
};
