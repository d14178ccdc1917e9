package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.net.ConnectivityManager;
import java.io.File;

public class Context {
    public static final String CONNECTIVITY_SERVICE = "connectivity";

    // What the tests set and read.
    public static String filesDirectory = "/nonexistent";
    public static boolean hasConnectivityService = true;
    public static Intent lastStarted;
    public static boolean anAppOpensIntents = true;

    public File getFilesDir() { return new File(filesDirectory); }
    public String getPackageName() { return "com.tessolin.velmora"; }
    public AssetManager getAssets() { return new AssetManager(); }
    public PackageManager getPackageManager() { return new PackageManager(); }

    public Object getSystemService(String name) {
        return CONNECTIVITY_SERVICE.equals(name) && hasConnectivityService ? new ConnectivityManager() : null;
    }

    public void startActivity(Intent intent) {
        if (!anAppOpensIntents) throw new ActivityNotFoundException("No Activity found to handle " + intent);
        lastStarted = intent;
    }
}
