package com.tessolin.velmora;

/** The host activity as the native bridge sees it: answers come from fields, calls are recorded. */
public class VeskTrellinActivity {
    public static String language = "ko";
    public static boolean connected = false;
    public static long freeMegabytes = 0;

    public static String mailAddress, mailSubject, mailBody;
    public static String webUrl;
    public static int calls = 0;

    public static void callMail(String address, String subject, String body) {
        calls++;
        mailAddress = address;
        mailSubject = subject;
        mailBody = body;
    }

    public static void callWeb(String url) {
        calls++;
        webUrl = url;
    }

    public static String callGetDeviceLanguage() {
        calls++;
        return language;
    }

    public static boolean callIsInternetConnection() {
        calls++;
        return connected;
    }

    public static long tryGetAvailableInternalMemorySize() {
        calls++;
        return freeMegabytes;
    }
}
