package android.content;

import android.net.Uri;
import java.util.HashMap;
import java.util.Map;

public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_SENDTO = "android.intent.action.SENDTO";
    public static final String EXTRA_EMAIL = "android.intent.extra.EMAIL";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

    private final String action;
    private final Uri data;
    private final Map<String, Object> extras = new HashMap<>();
    private int flags;

    public Intent(String action, Uri uri) {
        this.action = action;
        this.data = uri;
    }

    public Intent putExtra(String name, String value) { extras.put(name, value); return this; }
    public Intent putExtra(String name, String[] value) { extras.put(name, value); return this; }
    public Intent addFlags(int added) { flags |= added; return this; }

    public String getAction() { return action; }
    public Uri getData() { return data; }
    public int getFlags() { return flags; }
    public String getStringExtra(String name) { return (String) extras.get(name); }
    public String[] getStringArrayExtra(String name) { return (String[]) extras.get(name); }
}
