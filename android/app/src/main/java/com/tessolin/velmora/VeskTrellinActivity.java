package com.tessolin.velmora;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.net.Uri;
import android.os.Bundle;
import android.os.StatFs;
import android.util.Log;

import org.libsdl.app.SDLActivity;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.Locale;

/**
 * The book's activity: SDL's activity around the book's native library, and the five static
 * methods the library's host bridge calls by name and signature (from the library's own thread).
 * A method that throws counts, on the native side, as a host that cannot answer.
 */
public class VeskTrellinActivity extends SDLActivity {
    private static final String TAG = "VeskTrellin";
    /** The folder of the APK's assets that holds the app's own assets, and its copy in files/. */
    static final String APP_ASSETS = "app-assets";
    private static final String INSTALLED_STAMP = ".installed";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL loads the library: the book reads its own assets as files.
        installAppAssets(this);
        super.onCreate(savedInstanceState);
    }

    /** SDL loads these in order; the last one holds SDL_main, the book's start. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "astrelle"};
    }

    /** The book's data directory (settings, the unpacked package) and its own assets. */
    @Override
    protected String[] getArguments() {
        File files = getFilesDir();
        return new String[] {"--data-dir", files.getPath(), "--assets", new File(files, APP_ASSETS).getPath()};
    }

    /** The device language as a two-letter code ("ko", "en", "ja", or another the book reads as Korean). */
    public static String callGetDeviceLanguage() {
        return Locale.getDefault().getLanguage();
    }

    /** Whether the active network reaches the internet (needs ACCESS_NETWORK_STATE). */
    public static boolean callIsInternetConnection() {
        Context context = getContext();
        if (context == null) return false;
        ConnectivityManager connectivity =
                (ConnectivityManager) context.getSystemService(Context.CONNECTIVITY_SERVICE);
        if (connectivity == null) return false;
        Network network = connectivity.getActiveNetwork();
        if (network == null) return false;
        NetworkCapabilities capabilities = connectivity.getNetworkCapabilities(network);
        return capabilities != null && capabilities.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET);
    }

    /** Free space in megabytes where the package is unpacked: the app's files directory. */
    public static long tryGetAvailableInternalMemorySize() {
        Context context = getContext();
        if (context == null) return 0;
        StatFs storage = new StatFs(context.getFilesDir().getPath());
        return storage.getAvailableBytes() / (1024 * 1024);
    }

    /** Opens the address in the reader's browser. */
    public static void callWeb(String url) {
        start(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
    }

    /** Opens a mail app's composer addressed to `address`, with the subject and body filled in. */
    public static void callMail(String address, String subject, String body) {
        Intent intent = new Intent(Intent.ACTION_SENDTO, Uri.fromParts("mailto", address, null));
        intent.putExtra(Intent.EXTRA_EMAIL, new String[] {address});
        intent.putExtra(Intent.EXTRA_SUBJECT, subject);
        intent.putExtra(Intent.EXTRA_TEXT, body);
        start(intent);
    }

    private static void start(Intent intent) {
        Context context = getContext();
        if (context == null) return;
        // Started from the library's thread, outside the activity's task stack.
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        try {
            context.startActivity(intent);
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "no app opens " + intent.getData());
        }
    }

    /**
     * Copies the APK's app-assets folder into the files directory, where the book reads it, once
     * per installed version of the app (an update replaces the copy). Failures are logged: the
     * book then shows what it can find, as with any missing asset.
     */
    public static void installAppAssets(Context context) {
        File target = new File(context.getFilesDir(), APP_ASSETS);
        File stamp = new File(target, INSTALLED_STAMP);
        String version;
        try {
            version = Long.toString(
                    context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            version = "";
        }
        if (!version.isEmpty() && version.equals(readText(stamp))) return;
        try {
            deleteTree(target);
            copyTree(context.getAssets(), APP_ASSETS, target);
            writeText(stamp, version);
        } catch (IOException e) {
            Log.w(TAG, "cannot copy the app's assets: " + e);
        }
    }

    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] names = assets.list(path);
        if (names == null || names.length == 0) {
            // A file (the asset manager lists only folders' entries).
            File parent = target.getParentFile();
            if (parent != null && !parent.isDirectory() && !parent.mkdirs())
                throw new IOException("cannot make " + parent);
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            }
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot make " + target);
        for (String name : names) copyTree(assets, path + "/" + name, new File(target, name));
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null)
            for (File child : children) deleteTree(child);
        file.delete();
    }

    private static String readText(File file) {
        try (InputStream in = new FileInputStream(file)) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            byte[] buffer = new byte[256];
            for (int n; (n = in.read(buffer)) > 0;) bytes.write(buffer, 0, n);
            return new String(bytes.toByteArray(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    private static void writeText(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
        }
    }
}
