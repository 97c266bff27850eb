// A shared library that is no plug-in: it exports a function, but not the entry.
extern "C" __attribute__((visibility("default"))) int tavimo_test_something_else()
{
    return 42;
}
