// Keeps the window library non-empty until the first window lands.
int tessaroUiPlaceholder() {
    return 0;
}
