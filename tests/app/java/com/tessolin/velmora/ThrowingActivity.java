package com.tessolin.velmora;

/** A host class whose every method throws. */
public class ThrowingActivity {
    public static void callMail(String address, String subject, String body) { throw new IllegalStateException(); }
    public static void callWeb(String url) { throw new IllegalStateException(); }
    public static String callGetDeviceLanguage() { throw new IllegalStateException(); }
    public static boolean callIsInternetConnection() { throw new IllegalStateException(); }
    public static long tryGetAvailableInternalMemorySize() { throw new IllegalStateException(); }
}
