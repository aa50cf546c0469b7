/*
 * libr08.so - the report module "R08 - Mapeamento de Câmaras de Resfriamento"
 * of the meat-plant suite: the chilling-chamber mapping of one production line
 * on one slaughter day.
 *
 * LOADING
 *   The host loads the library with dlopen() and finds the five functions
 *   below with dlsym() (plain C names, no decoration). When the library loads
 *   it creates its data module (database connections, not yet connected) and
 *   its two search dialogs (hidden), and sets its short date format to
 *   dd/mm/yyyy.
 *
 *   The module's windows are Qt widgets and run on the thread that loaded the
 *   library, which must be the host's user-interface thread.
 *   - A Qt host must create its QApplication BEFORE loading the library; the
 *     module then uses it. (A QCoreApplication is not enough: the module
 *     needs widgets, and every call then fails with a message saying so.)
 *   - A host without Qt may load the library directly; the module then creates
 *     its own hidden QApplication. Set QT_QPA_PLATFORM (e.g. "offscreen") when
 *     there is no display. Modeless windows only react while an event loop
 *     runs, so such a host should use the modal report window.
 *
 * CALLING ORDER
 *   1. DBSyncXE(settings)      before anything that needs the database;
 *   2. SetEmpresa(code)        whenever the company changes (optional);
 *   3. Ex_F_RMapeamentoCamaraResfriamentoV6(0, modal)  as often as wanted;
 *      Ex_VisualizaArquivoR08(file)  as often as wanted, with or without 1;
 *   4. LibExit()               once, before dlclose(); call nothing after it.
 *   LibExit destroys the report windows opened modeless and, for a host
 *   without Qt, the module's own QApplication: the host may then return from
 *   main with or without dlclose(). Without LibExit, windows still open are
 *   destroyed by dlclose(); a process that ends with the library loaded
 *   leaves them to the end of the process.
 *
 * FAILURES
 *   No function returns a value. A failure (the server refuses the connection,
 *   a session set-up statement fails, the server clock cannot be read, ...)
 *   ends the call at that step and leaves it by throwing a C++ exception of
 *   type std::runtime_error (<stdexcept>); what() is the message, in UTF-8,
 *   as the server or the module wrote it. A C++ host catches it:
 *
 *       try { DBSyncXE(0, 0, settings); }
 *       catch (const std::exception& e) { show(e.what()); }
 *
 *   A host written in C must call the functions through a C++ frame that
 *   catches (an exception reaching a C frame ends the process). Messages
 *   never contain passwords.
 *
 * SETTINGS TEXT (argument of DBSyncXE)
 *   8-bit text in the system's code page, ended by a zero byte, made of lines
 *   separated by CR LF, LF or CR. Each line is NAME=VALUE; the name is
 *   everything before the first '=' (compared without regard to letter case
 *   and NOT trimmed: "SERVER NAME =x" sets nothing), the value everything
 *   after it. The first line with a name wins; unknown lines are ignored.
 *     SERVER NAME      the database: "postgresql://host[:port]/dbname" (also
 *                      "?host=/socket/folder"), "odbc:<connection string>", or
 *                      an Oracle net service name (needs Qt's QOCI driver)
 *     USER NAME        the database user
 *     PASSWORD         that user's password
 *     DEFAULT COMPANY  the company code the session selects when it opens
 *                      (missing, empty or not a number: company 0)
 *   Blanks at both ends of the first three values are dropped.
 *
 * CONFIGURATION
 *   The session set-up enables the database role ZELMO_USER with the password
 *   in the environment variable ZELMO_ROLE_PASSWORD; the suite's offline
 *   connection (never opened by this module) reads ZELMO_PDV_PASSWORD.
 */
#ifndef R08_H
#define R08_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define R08_EXPORT __attribute__((visibility("default")))
#else
#define R08_EXPORT
#endif

/* Puts the settings into the main connection and opens it, closing it first
 * when it is open; every opening runs the session set-up (role, language
 * settings, the DEFAULT COMPANY company). The first two arguments are
 * ignored. On failure the connection stays closed (connect failure) or open
 * with the set-up incomplete (set-up failure); a later call may try again. */
R08_EXPORT void DBSyncXE(void* unused1, void* unused2, const char* settings);

/* Switches the company of the open session until the next (re)connect, which
 * selects the DEFAULT COMPANY company again. */
R08_EXPORT void SetEmpresa(double codigo_empresa);

/* Opens a new report window. modal != 0: compares the server clock with the
 * local clock first; when they differ by more than 3 hours it shows the
 * warning "Data/hora do servidor é muito diferente do computador local."
 * instead of the window; otherwise it shows the window and returns when the
 * user closes it. The window is destroyed before the call returns.
 * modal == 0: shows the window and returns at once; closing only hides it. */
R08_EXPORT void Ex_F_RMapeamentoCamaraResfriamentoV6(void* unused, unsigned char modal);

/* Shows a report archive (a .r08a file, written from the print dialog or by
 * r08-report --archive) in the preview window, modally, and returns when the
 * user closes it. No database is needed: DBSyncXE may or may not have been
 * called. file_name is the file's path as the system spells it (the bytes
 * given to fopen). The archive is checked whole before anything shows (its
 * SHA-256 digest, its format version, every part of it): a file that is
 * truncated, altered or damaged, of a newer format, or no archive at all
 * fails the call with a message naming what is wrong, and no window shows.
 * From the window the user prints the archived pages or saves them to a PDF
 * or another archive; the report is never generated again. */
R08_EXPORT void Ex_VisualizaArquivoR08(const char* file_name);

/* Destroys the report windows opened modeless, frees the two search dialogs
 * and the data module (closing the connection), and destroys the module's own
 * QApplication when it made one. A second call frees nothing.
 * Refused (the exception, nothing freed) while the module is at work: called
 * from inside another of its calls (a modal report window open), or while
 * one of its windows shows a message, a dialog or the preview (a timer or a
 * signal of the host handled meanwhile). Call it once they are closed; never
 * dlclose() the library from inside such a call. */
R08_EXPORT void LibExit(void);

#ifdef __cplusplus
}
#endif

#endif /* R08_H */
