package com.tessolin.velmora;

/** A host class whose methods have the right names but other signatures (or are not static). */
public class MismatchedActivity {
    public static int calls = 0;

    public static void callMail(String address, String subject) { calls++; }
    public void callWeb(String url) { calls++; }
    public static int callGetDeviceLanguage() { calls++; return 1; }
    public static int callIsInternetConnection() { calls++; return 1; }
    public static int tryGetAvailableInternalMemorySize() { calls++; return 500; }
}
