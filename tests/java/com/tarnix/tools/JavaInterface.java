package com.tarnix.tools;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// Test stand-in for the app's bridge class: records every call the game
// makes, answers what the test set, and calls the game's entry points back
// from threads of its own, as the app's ad network does.
public final class JavaInterface {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Integer> answers = new HashMap<>();
    private static String district = "";
    private static String throwingMethod = "";
    private static String lastCaller = "";

    private JavaInterface() {}

    public static native void adCallBack(int result);
    public static native void adKaiCallBack(int result);
    public static native void videoCallBack(int result);

    public static int ExitApp() { return answer("ExitApp", "ExitApp()"); }
    public static int moreGame() { return answer("moreGame", "moreGame()"); }
    public static int showBanner(int value) { return answer("showBanner", "showBanner(" + value + ")"); }
    public static int destroyBanner() { return answer("destroyBanner", "destroyBanner()"); }
    public static int showAdScreen(int code) { return answer("showAdScreen", "showAdScreen(" + code + ")"); }
    public static int showKaiAdScreen() { return answer("showKaiAdScreen", "showKaiAdScreen()"); }

    public static synchronized String getDistrict() {
        record("getDistrict", "getDistrict()");
        return district;
    }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        district = "";
        throwingMethod = "";
        lastCaller = "";
    }

    public static synchronized void setAnswer(String method, int value) { answers.put(method, value); }
    public static synchronized void setDistrict(String value) { district = value; }
    public static synchronized void throwFrom(String method) { throwingMethod = method; }

    // The calls so far, oldest first, each as "name(arguments)".
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static synchronized String lastCallerThread() { return lastCaller; }

    public static boolean threadAlive(String name) {
        return Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals(name));
    }

    // Calls the named entry point on a new Java thread and waits for it.
    public static void callBackFromThread(String entryPoint, int result) throws InterruptedException {
        Throwable[] failure = new Throwable[1];
        Thread caller = new Thread(() -> {
            try {
                callBack(entryPoint, result);
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "ad-callback");
        caller.start();
        caller.join();
        if (failure[0] != null) {
            throw new IllegalStateException(entryPoint + " failed on its thread", failure[0]);
        }
    }

    public static void loadLibrary(String path) { System.load(path); }

    private static void callBack(String entryPoint, int result) {
        switch (entryPoint) {
            case "adCallBack" -> adCallBack(result);
            case "adKaiCallBack" -> adKaiCallBack(result);
            case "videoCallBack" -> videoCallBack(result);
            default -> throw new IllegalArgumentException(entryPoint);
        }
    }

    private static synchronized int answer(String method, String call) {
        record(method, call);
        return answers.getOrDefault(method, 0);
    }

    private static synchronized void record(String method, String call) {
        calls.add(call);
        lastCaller = Thread.currentThread().getName();
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException(method + " failed on purpose");
        }
    }
}
