extern "C" void* GetPlugIn()
{
    return nullptr;
}
