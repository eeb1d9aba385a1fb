/*
 * Describes six pre-printed documents as data and leaves the drawing to ImprimeBloco. A table of
 * footer positions is tied to an item area in a PaginaBloco, and sanitario or guia wraps such
 * pages into a Bloco. The public functions adjust that local Bloco where their document differs
 * and pass it on with the form. The tables are constants shared by all calls, so one print cannot
 * change the next.
 */
#include "layouts/U_ImpressaoCertificadoSanitarioVacorina.h"

#include "layouts/CertificadoRodape.h"

using namespace certificado;

namespace {

// The footer blocks (line, column): note numbers, series, page weight, page quantity, degrees,
// place of shipment, sender, mark, consignee, origin, shipper, transport, destination, seal
// time, seal number, copies, loading city, day, month, year.
const PosicoesBloco ImprimeTotaisCertificadoSanitarioVacorina{
    {31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
    {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {0, 0}, {44, 76}, {44, 100}, {44, 120}};
// The pairs are matched by their place in the list, so swapping two still compiles and prints both
// values in each other's box.
const PosicoesBloco ImprimeTotaisCertificadoSanitarioAvulsoTLWBeef{
    {24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94}, {28, 28},
    {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {0, 0}, {33, 95}, {33, 105}, {33, 134}};
const PosicoesBloco ImprimeTotaisCertificadoSanitarioKVDAlimentos{
    {24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89}, {28, 32},
    {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {0, 0}, {34, 87}, {34, 95}, {34, 132}};
// The first sixteen positions equal those of the Vacorina certificate, so a shift of the upper
// footer concerns both tables. They part at the loading city, {44, 39} here and {0, 0} in the
// certificates.
const PosicoesBloco ImprimeTotaisGuiaTransitoVacorina{
    {31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34}, {35, 90}, {36, 34},
    {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61}, {44, 39}, {44, 84}, {44, 105}, {44, 130}};
const PosicoesBloco ImprimeTotaisGuiaTransitoAvulsoTLWBeefNaoComestivel{
    {25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92}, {28, 30}, {28, 97}, {29, 37},
    {29, 95}, {31, 30}, {31, 90}, {32, 39}, {32, 92}, {34, 78}, {36, 50}, {36, 95}, {36, 108}, {36, 134}};
const PosicoesBloco ImprimeTotaisGuiaTransitoAvulsoTLWBeefComestivel{
    {29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98}, {33, 26}, {33, 103}, {35, 35},
    {35, 102}, {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75}, {49, 50}, {49, 92}, {49, 103}, {49, 134}};
const PosicoesBloco ImprimeTotaisGuiaTransitoKVDAlimentos{
    {24, 33}, {24, 64}, {24, 75}, {24, 95}, {24, 119}, {25, 36}, {25, 100}, {26, 34}, {26, 104}, {27, 44},
    {27, 102}, {28, 36}, {28, 97}, {29, 45}, {29, 101}, {30, 87}, {33, 38}, {33, 84}, {33, 95}, {33, 132}};

// First item row, rows, columns of description, weight, quantity and package, observation width,
// footer, the footer's advance.
const PaginaBloco kCertificadoVacorina{14, 16, 5, 76, 97, 110, 132, &ImprimeTotaisCertificadoSanitarioVacorina, 3};
const PaginaBloco kCertificadoTLW{14, 10, 5, 78, 95, 111, 132, &ImprimeTotaisCertificadoSanitarioAvulsoTLWBeef, 1};
const PaginaBloco kCertificadoKVD{12, 11, 7, 75, 95, 120, 130, &ImprimeTotaisCertificadoSanitarioKVDAlimentos, 2};
// The permits give no advance and so take the one PaginaBloco has by default.
const PaginaBloco kGuiaVacorina{14, 16, 5, 76, 97, 110, 132, &ImprimeTotaisGuiaTransitoVacorina};
const PaginaBloco kGuiaTLWNaoComestivel{15, 9, 8, 70, 90, 110, 128, &ImprimeTotaisGuiaTransitoAvulsoTLWBeefNaoComestivel};
const PaginaBloco kGuiaTLWComestivel{16, 12, 8, 70, 90, 114, 128, &ImprimeTotaisGuiaTransitoAvulsoTLWBeefComestivel};
const PaginaBloco kGuiaKVD{12, 12, 13, 75, 95, 119, 125, &ImprimeTotaisGuiaTransitoKVDAlimentos};

// The same page fills the edible and the inedible side, so a certificate keeps one layout
// whichever side is chosen.
Bloco sanitario(const char *tag, const PaginaBloco &p)
{
    return Bloco{true, QString::fromLatin1(tag), p, p};
}

// Takes the edible page before the inedible one; both have the same type, so swapped arguments
// compile and print at the other form's positions.
Bloco guia(bool verifica, const PaginaBloco &comestivel, const PaginaBloco &naoComestivel)
{
    Bloco b{verifica, verifica ? QStringLiteral("/*PRG#8939*/") : QString(), comestivel, naoComestivel};
    // These three switches set the permits apart from the certificates, which keep the Bloco
    // defaults. They go on after construction because the braces above fill just the first four
    // members.
    b.quebraAntesObservacao = true;
    b.continuaNaObservacao = false;
    b.quantidadeDoItem = true;
    return b;
}

}  // namespace

void ImpressaoCertificadoSanitarioVacorina(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F)
{
    Bloco b = sanitario("/*PRG#8938*/", kCertificadoVacorina);
    // Both Vacorina documents take their mark from the same call, so certificate and permit show
    // the same one.
    b.marca = MarcaOuSifPlanta("vacorina");
    ImprimeBloco(*F, b);
}
void ImpressaoCertificadoSanitarioAvulsoTLWBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { ImprimeBloco(*F, sanitario("/*PRG#8938*/", kCertificadoTLW)); }
void ImpressaoCertificadoSanitarioKVDAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F)
{
    Bloco b = sanitario("/*PRG#8990*/", kCertificadoKVD);
    // The permit of KVD sets the same value; change the two together.
    b.consignatario = 34;
    ImprimeBloco(*F, b);
}
void ImpressaoGuiaTransitoVacorina(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F)
{
    // The check is asked for, but both sides hold the same page, so its outcome cannot move a
    // position.
    Bloco b = guia(true, kGuiaVacorina, kGuiaVacorina);
    b.marca = MarcaOuSifPlanta("vacorina");
    ImprimeBloco(*F, b);
}
// The form has run the edible check and stored it in layout_comestivel.
void ImpressaoGuiaTransitoAvulsoTLWBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F) { ImprimeBloco(*F, guia(false, kGuiaTLWComestivel, kGuiaTLWNaoComestivel)); }
void ImpressaoGuiaTransitoKVDAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao **F)
{
    Bloco b = guia(false, kGuiaKVD, kGuiaKVD);
    b.consignatario = 34;
    ImprimeBloco(*F, b);
}

using Form = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
// The exported entries take an untyped pointer that must be the address of a form pointer. The
// cast checks nothing, so passing the form itself would compile and be read as the wrong thing.
void ex_impressao_certificado_sanitario_vacorina(void *F) { ImpressaoCertificadoSanitarioVacorina(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_avulso_tlwbeef(void *F) { ImpressaoCertificadoSanitarioAvulsoTLWBeef(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_kvd_alimentos(void *F) { ImpressaoCertificadoSanitarioKVDAlimentos(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_vacorina(void *F) { ImpressaoGuiaTransitoVacorina(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_avulso_tlwbeef(void *F) { ImpressaoGuiaTransitoAvulsoTLWBeef(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_kvd_alimentos(void *F) { ImpressaoGuiaTransitoKVDAlimentos(static_cast<Form **>(F)); }
