package android.content.pm;

public class PackageManager {
    public static class NameNotFoundException extends Exception {
        public NameNotFoundException(String name) { super(name); }
    }

    // What the tests set: the installed version's update time, or none (the package is unknown).
    public static long lastUpdateTime = 1;
    public static boolean known = true;

    public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
        if (!known) throw new NameNotFoundException(packageName);
        PackageInfo info = new PackageInfo();
        info.packageName = packageName;
        info.lastUpdateTime = lastUpdateTime;
        return info;
    }
}
