// Fontconfig, pango and glib keep process-wide caches (font lists, type registrations) that they
// never free; LeakSanitizer would report them at exit of every test. Our own allocations stay checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n";
}
