package org.libsdl.app;

import android.app.Activity;
import android.content.Context;
import android.os.Bundle;

/** SDL's activity, as far as the book's activity uses it. */
public class SDLActivity extends Activity {
    // What the tests set: whether SDL has a context yet (it has none before the activity starts).
    public static boolean started = true;
    private static final Context context = new Context();

    public static Context getContext() { return started ? context : null; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {}
    protected String[] getLibraries() { return new String[] {"SDL2", "main"}; }
    protected String[] getArguments() { return new String[0]; }
}
