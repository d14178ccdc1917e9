package android.os;

public class StatFs {
    // What the tests set: the free bytes of every file system.
    public static long availableBytes = 0;
    public static String lastPath;

    public StatFs(String path) { lastPath = path; }
    public long getAvailableBytes() { return availableBytes; }
}
