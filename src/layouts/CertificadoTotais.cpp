// The four closing blocks of the item-line certificate and permit layouts: each a table of
// positions with the condition under which a text prints, in printing order.
#include "db/Query.h"
#include "framework/U_NumEdit.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "print/TextPrinter.h"
#include "sys/FormatSettings.h"
#include "sys/Settings.h"

#include <QDate>
#include <functional>
#include <vector>

namespace {

using Form = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

enum Condicao : unsigned {
    Sempre = 0,
    M = 1,        // calculo_faturamento is "METODO_C"
    NaoM = 2,
    D = 4,        // IMPRIME_DADOS_CERTIFICADO is 1
    NaoD = 8,
    Div = 16,     // ImprimeDiversos
    NaoDiv = 32,
    ComEstab = 64,  // edtEstabelecimentoOrigem typed
    SemEstab = 128,
};

struct Linha {
    unsigned condicao;
    int linha, coluna;
    std::function<QString(Form *)> texto;
    bool normal = false;  // the place-and-date line
};

QString linha(Form *F, const char *coluna) { return F->Q_Relatorio->FieldByName(QString::fromLatin1(coluna))->AsString(); }

// The plant inspection numbers belong to each installation.
QString sifPlanta(const char *bloco) { return sys::setting(QStringLiteral("certificado/sif_%1").arg(QLatin1String(bloco))).toString().trimmed(); }

std::function<QString(Form *)> col(const char *c) { return [c](Form *F) { return linha(F, c); }; }
std::function<QString(Form *)> fixo(const char *t) { return [t](Form *) { return QString::fromUtf8(t); }; }
QString notas(Form *F) { return linha(F, "NOTAS"); }
QString serie(Form *F) { return F->edSerie->Text(); }
QString peso(Form *F) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.000"), F->Total_Peso), 15); }
QString quantidade(Form *F) { return AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), F->Total_Quantidade), 10); }
QString graus(Form *F) { return F->edGrau1->Text() + QLatin1Char(' ') + F->edGrau2->Text(); }
QString horaLacre(Form *F)
{
    return sys::formatDateTime(sys::formatSettings().LongTimeFormat, QDateTime(QDate(1899, 12, 30), F->AdrockDateTimeEdit3->time()));
}
QString lacre(Form *F) { return F->edNumeroLacre->Text(); }
QString vias(Form *F) { return FormatFloat(QStringLiteral("00"), F->edVias->Value()); }
QString consignatario(Form *F) { return F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : F->Consignatario_Ini; }
QString destino(Form *F) { return F->ImprimeDiversos ? QStringLiteral("DIVERSOS") : linha(F, "DESTINO"); }
QString local(Form *F) { return AlinhaDireita(linha(F, "CIDADE"), 24) + QLatin1Char(','); }
QString cidadeEmpresa(Form *F) { return F->CidadeEmpresa(); }
QString nomeEmpresa(Form *F) { return F->NomeEmpresa(); }
QString transporte(Form *F) { return F->edMeioTransporte->Text(); }
QString rodoviario(Form *F) { return QStringLiteral("Rodoviário - ") + F->edMeioTransporte->Text(); }
QString origemSif(Form *F) { return linha(F, "ESTABELECIMENTO_ORIGEM") + QStringLiteral("- S.I.F ") + F->EdtSif->Text(); }
std::function<QString(Form *)> planta(const char *bloco)
{
    return [bloco](Form *) { return QStringLiteral("S.I.F. ") + sifPlanta(bloco); };
}
QDate hoje(Form *) { return QDate::currentDate(); }
QDate emissao(Form *F) { return F->Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date(); }
std::function<QString(Form *)> dia(QDate (*data)(Form *)) { return [data](Form *F) { return data(F).toString(QStringLiteral("dd")); }; }
std::function<QString(Form *)> mes(QDate (*data)(Form *)) { return [data](Form *F) { return NomeMes(data(F).month()); }; }
std::function<QString(Form *)> ano(QDate (*data)(Form *)) { return [data](Form *F) { return data(F).toString(QStringLiteral("yyyy")); }; }

void imprime(Form *F, const std::vector<Linha> &bloco)
{
    const QVariant calculo = ValorConfiguracao(QStringLiteral("calculo_faturamento"));
    const bool m = !calculo.isNull() && calculo.toString() == QLatin1String("METODO_C");
    const bool d = F->ImprimeDadosCertificado();
    const bool estab = !F->edtEstabelecimentoOrigem->Text().isEmpty();
    auto vale = [&](unsigned c) {
        return !((c & M) && !m) && !((c & NaoM) && m) && !((c & D) && !d) && !((c & NaoD) && d) && !((c & Div) && !F->ImprimeDiversos) &&
               !((c & NaoDiv) && F->ImprimeDiversos) && !((c & ComEstab) && !estab) && !((c & SemEstab) && estab);
    };
    for (const Linha &l : bloco)
        if (vale(l.condicao))
            F->RDprint1->ImpF(l.linha, F->Col + l.coluna, l.texto(F), l.normal ? TFonte::normal : TFonte::comp17);
}

}  // namespace

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario()
{
    static const std::vector<Linha> bloco = {
        {M, 23, 24, notas}, {M, 23, 44, serie}, {M, 23, 66, peso}, {M, 23, 87, quantidade}, {M, 23, 103, graus},
        {M, 26, 31, col("PONTO_EMBARQUE")}, {M, 26, 95, col("REMETENTE")}, {M, 28, 97, col("EMBARCADOR")},
        {NaoM, 23, 32, notas}, {NaoM, 23, 60, serie}, {NaoM, 23, 76, peso}, {NaoM, 23, 97, quantidade}, {NaoM, 23, 113, graus},
        {D, 26, 37, cidadeEmpresa}, {D, 26, 103, nomeEmpresa},
        {M, 27, 25, fixo("KESTROVA")}, {NaoM, 27, 33, fixo("KESTROVA")},
        {Div | M, 27, 89, fixo("DIVERSOS")}, {Div | NaoM, 27, 103, fixo("DIVERSOS")},
        {NaoDiv | M, 27, 99, [](Form *F) { return F->Consignatario_Ini; }},
        {NaoDiv | NaoM, 26, 95, [](Form *F) { return F->Consignatario_Ini; }},
        {D, 28, 47, planta("quorvela")}, {D, 28, 103, nomeEmpresa},
        {NaoD | M, 29, 28, transporte}, {NaoD | NaoM, 29, 35, transporte},
        {D, 29, 39, rodoviario},
        {Div, 29, 96, fixo("DIVERSOS")},
        {NaoDiv | M, 29, 92, col("DESTINO")}, {NaoDiv | NaoM, 29, 96, col("DESTINO")},
        {M, 30, 38, horaLacre}, {M, 30, 89, lacre}, {M, 31, 79, vias},
        {NaoM, 30, 47, horaLacre}, {NaoM, 30, 100, lacre}, {NaoM, 31, 87, vias},
        {M, 34, 87, dia(hoje), true}, {M, 34, 97, mes(hoje), true}, {M, 34, 122, ano(hoje), true},
        {NaoM, 34, 94, dia(hoje), true}, {NaoM, 34, 106, mes(hoje), true}, {NaoM, 34, 135, ano(hoje), true},
    };
    imprime(this, bloco);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoKestrova()
{
    static const std::vector<Linha> bloco = {
        {M, 23, 25, notas}, {M, 23, 55, serie}, {M, 23, 71, peso}, {M, 23, 92, quantidade}, {M, 23, 107, graus},
        {M, 24, 31, col("PONTO_EMBARQUE")}, {M, 24, 95, col("REMETENTE")},
        {M, 26, 97, col("EMBARCADOR")}, {M, 26, 41, origemSif},
        {NaoM, 23, 32, notas}, {NaoM, 23, 60, serie}, {NaoM, 23, 76, peso}, {NaoM, 23, 97, quantidade}, {NaoM, 23, 113, graus},
        {D, 26, 37, cidadeEmpresa}, {D, 26, 103, nomeEmpresa},
        {M, 25, 28, fixo("KESTROVA")}, {NaoM, 27, 33, fixo("KESTROVA")},
        {M, 25, 98, consignatario}, {NaoM, 27, 103, consignatario},
        {D, 28, 47, planta("kestrova")}, {D, 28, 103, nomeEmpresa},
        {NaoD | M, 27, 30, transporte}, {NaoD | NaoM, 28, 35, transporte},
        {D, 29, 39, rodoviario},
        {Div, 27, 92, fixo("DIVERSOS")},
        {NaoDiv | M, 27, 92, col("DESTINO")}, {NaoDiv | NaoM, 29, 96, col("DESTINO")},
        {M, 28, 40, horaLacre}, {M, 28, 96, lacre}, {M, 29, 80, vias},
        {NaoM, 30, 47, horaLacre}, {NaoM, 30, 100, lacre}, {NaoM, 31, 87, vias},
        {M, 32, 25, local, true}, {M, 32, 77, dia(hoje), true}, {M, 32, 95, mes(hoje), true}, {M, 32, 126, ano(hoje), true},
        {NaoM, 34, 94, dia(hoje), true}, {NaoM, 34, 106, mes(hoje), true}, {NaoM, 34, 135, ano(hoje), true},
    };
    imprime(this, bloco);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioDorvinhal()
{
    static const std::vector<Linha> bloco = {
        {Sempre, 38, 25, notas}, {Sempre, 38, 83, serie}, {Sempre, 38, 135, graus},
        {Sempre, 41, 34, col("PONTO_EMBARQUE")}, {Sempre, 41, 101, col("REMETENTE")},
        {Sempre, 42, 103, consignatario},
        {NaoD, 43, 41, origemSif},
        {D, 43, 41, planta("dorvinhal")}, {D, 43, 41, nomeEmpresa},
        {Sempre, 43, 100, col("EMBARCADOR")},
        {NaoD, 44, 33, transporte}, {D, 44, 33, rodoviario},
        {Sempre, 44, 98, destino},
        {Sempre, 45, 48, horaLacre}, {Sempre, 46, 30, lacre}, {Sempre, 47, 99, vias},
        {Sempre, 51, 68, local, true}, {Sempre, 51, 114, dia(hoje), true}, {Sempre, 51, 125, mes(hoje), true}, {Sempre, 51, 151, ano(hoje), true},
    };
    imprime(this, bloco);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoSalvetrin()
{
    static const std::vector<Linha> bloco = {
        {Sempre, 24, 25, notas}, {Sempre, 24, 55, serie}, {Sempre, 24, 71, peso}, {Sempre, 24, 89, quantidade}, {Sempre, 24, 107, graus},
        {Sempre, 27, 28, col("PONTO_EMBARQUE")}, {Sempre, 27, 88, col("REMETENTE")},
        {Sempre, 29, 90, col("EMBARCADOR")},
        {ComEstab, 29, 36, [](Form *F) { return F->edtEstabelecimentoOrigem->Text(); }},
        {SemEstab, 29, 36, origemSif},
        {D, 29, 37, cidadeEmpresa}, {D, 29, 103, nomeEmpresa},
        {Sempre, 28, 26, [](Form *) { return QStringLiteral("SALVETRIN - S.I.F.: ") + sifPlanta("salvetrin"); }},
        {Sempre, 28, 90, consignatario},
        {D, 29, 47, planta("salvetrin")}, {D, 29, 103, nomeEmpresa},
        {NaoD, 30, 27, transporte}, {D, 30, 39, rodoviario},
        {Sempre, 30, 87, destino},
        {Sempre, 31, 38, horaLacre}, {Sempre, 31, 89, lacre},
        {Sempre, 32, 78, vias},
        {Sempre, 35, 28, local, true}, {Sempre, 35, 73, dia(emissao), true}, {Sempre, 35, 96, mes(emissao), true}, {Sempre, 35, 121, ano(emissao), true},
    };
    imprime(this, bloco);
}
