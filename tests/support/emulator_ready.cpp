// Started once before the tests, so that whatever the emulator sets up on its first start is
// done before the tests start in parallel.
int main() { return 0; }
