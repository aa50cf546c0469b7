/*
 * A host written in C, with no Qt of its own: loads libr08.so, calls the
 * exports in the documented order (include/r08.h) and returns from main,
 * either leaving the library loaded, as many hosts do, or unloading it
 * first; or, as a careless host would, without calling LibExit at all.
 *
 *     r08-c-host LIBRARY SETTINGS_FILE stay|unload|no-libexit
 *
 * Exits 0 when every step ran and the process ended normally. A failing
 * export ends the process (a C++ exception cannot cross a C frame), with the
 * C++ runtime's message naming it.
 */
#include "r08.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char* readFile(const char* path)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return NULL;
    size_t size = 0;
    size_t capacity = 4096;
    char* text = malloc(capacity);
    size_t got;
    while (text && (got = fread(text + size, 1, capacity - size - 1, file)) > 0) {
        size += got;
        if (capacity - size == 1) {
            capacity *= 2;
            char* larger = realloc(text, capacity);
            if (!larger)
                free(text);
            text = larger;
        }
    }
    fclose(file);
    if (text)
        text[size] = '\0';
    return text;
}

static void* symbol(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address) {
        fprintf(stderr, "%s\n", dlerror());
        exit(2);
    }
    return address;
}

static void step(const char* name)
{
    printf("%s\n", name);
    fflush(stdout);
}

int main(int argc, char** argv)
{
    if (argc != 4
        || (strcmp(argv[3], "stay") != 0 && strcmp(argv[3], "unload") != 0 && strcmp(argv[3], "no-libexit") != 0)) {
        fprintf(stderr, "uso: r08-c-host BIBLIOTECA ARQUIVO_DE_CONFIGURACAO stay|unload|no-libexit\n");
        return 2;
    }
    char* settings = readFile(argv[2]);
    if (!settings) {
        fprintf(stderr, "arquivo ilegível: %s\n", argv[2]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    void (*dbSync)(void*, void*, const char*) = (void (*)(void*, void*, const char*))symbol(library, "DBSyncXE");
    void (*setEmpresa)(double) = (void (*)(double))symbol(library, "SetEmpresa");
    void (*report)(void*, unsigned char) =
        (void (*)(void*, unsigned char))symbol(library, "Ex_F_RMapeamentoCamaraResfriamentoV6");
    void (*libExit)(void) = (void (*)(void))symbol(library, "LibExit");

    dbSync(NULL, NULL, settings);
    step("DBSyncXE");
    memset(settings, 0, strlen(settings));
    free(settings);
    setEmpresa(1);
    step("SetEmpresa");
    report(NULL, 0);
    step("janela não modal aberta");
    if (strcmp(argv[3], "no-libexit") != 0) {
        libExit();
        step("LibExit");
    }
    if (strcmp(argv[3], "unload") == 0) {
        if (dlclose(library) != 0) {
            fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        step("dlclose");
    }
    step("fim do main");
    return 0;
}
