package android.net;

public class ConnectivityManager {
    // What the tests set: whether there is an active network and whether it reaches the internet.
    public static boolean hasActiveNetwork = false;
    public static boolean reachesInternet = false;

    public Network getActiveNetwork() { return hasActiveNetwork ? new Network() : null; }
    public NetworkCapabilities getNetworkCapabilities(Network network) {
        return network == null ? null : new NetworkCapabilities(reachesInternet);
    }
}
