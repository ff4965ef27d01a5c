/*
 * Defines the globals with their start values: strings empty, flags false until a window sets
 * them.
 */
#include "output/Dokumentkontext.h"

QString Vorlagendatenquelle;
bool VorlagealsPDF = false;
bool Adressartabfragen = false;
bool Vorlagedirektdrucken = false;
bool Seriendruckmodus = false;
QString Mailempfaenger;
QString Mailempfaengerart;
QString Mailempfaengerherkunft;
QString Mailempfaengerangebot;
bool Mailblindkopie = false;
