// Keeps the detection library non-empty until the utility's windows land.
namespace tessaro::detect {
int placeholder() {
    return 0;
}
} // namespace tessaro::detect
