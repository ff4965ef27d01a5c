/* The floor of the grid export: the same cells written to a workbook by a
 * plain C program with libxlsxwriter alone, in constant-memory mode. The
 * cells come from a file that bench_gitterexport writes (all of it is read
 * into memory first); only the writing is timed.
 *
 *   xlsxboden <cells file> <workbook>
 *
 * Prints the seconds of writing. The cells file, all numbers little-endian
 * as the machine keeps them:
 *   "VZB1", uint32 rows, uint32 columns,
 *   per column: double width, uint32 length, the title in UTF-8,
 *   per cell, row by row: uint8 kind, then
 *     0 empty: nothing
 *     1 number: double
 *     2 text: uint32 length, UTF-8
 *     3 day, 4 point in time, 5 time of day: int32 year, month, day, hour, minute, double second
 */

#include <xlsxwriter.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { LEER, ZAHL, TEXT, TAG, ZEITPUNKT, UHRZEIT };

struct zelle
{
    unsigned char art;
    double zahl;
    const char *text;
    lxw_datetime zeit;
};

static const unsigned char *lesezeiger;
static const unsigned char *leseende;

static void abbruch(const char *grund)
{
    fprintf(stderr, "xlsxboden: %s\n", grund);
    exit(1);
}

static void nehmen(void *ziel, size_t n)
{
    if ((size_t)(leseende - lesezeiger) < n)
        abbruch("Zellendatei zu kurz");
    memcpy(ziel, lesezeiger, n);
    lesezeiger += n;
}

/* A text of the file as a NUL-terminated copy. */
static char *textnehmen(void)
{
    uint32_t laenge;
    char *text;
    nehmen(&laenge, sizeof laenge);
    text = malloc(laenge + 1);
    if (!text)
        abbruch("kein Speicher");
    nehmen(text, laenge);
    text[laenge] = '\0';
    return text;
}

static double sekunden(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char **argv)
{
    FILE *datei;
    long groesse;
    unsigned char *inhalt;
    uint32_t zeilen, spalten, z, s;
    double *breiten;
    char **titel;
    struct zelle *zellen;
    lxw_workbook_options optionen = {0};
    lxw_workbook *mappe;
    lxw_worksheet *blatt;
    lxw_format *formate[6] = {0};
    const char *muster[6] = {0, 0, 0, "dd.mm.yyyy", "dd.mm.yyyy hh:mm", "hh:mm"};
    lxw_error fehler;
    double beginn;

    if (argc != 3)
        abbruch("Aufruf: xlsxboden <Zellendatei> <Arbeitsmappe>");
    datei = fopen(argv[1], "rb");
    if (!datei)
        abbruch("Zellendatei nicht lesbar");
    fseek(datei, 0, SEEK_END);
    groesse = ftell(datei);
    fseek(datei, 0, SEEK_SET);
    inhalt = malloc((size_t)groesse);
    if (!inhalt || fread(inhalt, 1, (size_t)groesse, datei) != (size_t)groesse)
        abbruch("Zellendatei nicht lesbar");
    fclose(datei);
    lesezeiger = inhalt;
    leseende = inhalt + groesse;
    if (groesse < 4 || memcmp(inhalt, "VZB1", 4) != 0)
        abbruch("keine Zellendatei");
    lesezeiger += 4;
    nehmen(&zeilen, sizeof zeilen);
    nehmen(&spalten, sizeof spalten);
    breiten = malloc(spalten * sizeof *breiten);
    titel = malloc(spalten * sizeof *titel);
    zellen = calloc((size_t)zeilen * spalten, sizeof *zellen);
    if (!breiten || !titel || !zellen)
        abbruch("kein Speicher");
    for (s = 0; s < spalten; ++s) {
        nehmen(&breiten[s], sizeof breiten[s]);
        titel[s] = textnehmen();
    }
    for (z = 0; z < (size_t)zeilen * spalten; ++z) {
        struct zelle *c = &zellen[z];
        nehmen(&c->art, 1);
        if (c->art == ZAHL) {
            nehmen(&c->zahl, sizeof c->zahl);
        } else if (c->art == TEXT) {
            c->text = textnehmen();
        } else if (c->art >= TAG && c->art <= UHRZEIT) {
            int32_t teile[5];
            nehmen(teile, sizeof teile);
            nehmen(&c->zeit.sec, sizeof c->zeit.sec);
            c->zeit.year = teile[0];
            c->zeit.month = (uint8_t)teile[1];
            c->zeit.day = (uint8_t)teile[2];
            c->zeit.hour = (uint8_t)teile[3];
            c->zeit.min = (uint8_t)teile[4];
        } else if (c->art != LEER) {
            abbruch("unbekannte Zellenart");
        }
    }
    free(inhalt);

    beginn = sekunden();
    optionen.constant_memory = LXW_TRUE;
    mappe = workbook_new_opt(argv[2], &optionen);
    if (!mappe)
        abbruch("Arbeitsmappe nicht angelegt");
    blatt = workbook_add_worksheet(mappe, "Tabelle1");
    for (s = 0; s < spalten; ++s) {
        worksheet_set_column(blatt, (lxw_col_t)s, (lxw_col_t)s, breiten[s], NULL);
        worksheet_write_string(blatt, 0, (lxw_col_t)s, titel[s], NULL);
    }
    for (z = 0; z < zeilen; ++z)
        for (s = 0; s < spalten; ++s) {
            struct zelle *c = &zellen[(size_t)z * spalten + s];
            switch (c->art) {
            case ZAHL:
                worksheet_write_number(blatt, z + 1, (lxw_col_t)s, c->zahl, NULL);
                break;
            case TEXT:
                worksheet_write_string(blatt, z + 1, (lxw_col_t)s, c->text, NULL);
                break;
            case TAG:
            case ZEITPUNKT:
            case UHRZEIT:
                if (!formate[c->art]) {
                    formate[c->art] = workbook_add_format(mappe);
                    format_set_num_format(formate[c->art], muster[c->art]);
                }
                worksheet_write_datetime(blatt, z + 1, (lxw_col_t)s, &c->zeit, formate[c->art]);
                break;
            default:
                break;
            }
        }
    fehler = workbook_close(mappe);
    if (fehler != LXW_NO_ERROR)
        abbruch(lxw_strerror(fehler));
    printf("%.4f\n", sekunden() - beginn);
    return 0;
}
