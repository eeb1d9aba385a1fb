// The four closing blocks of the item-line certificate and permit layouts: each a table of
// positions with the condition under which a text prints, in printing order.
#include "layouts/CertificadoBloco.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado;

namespace {

Texto planta(const char *bloco)
{
    return [bloco](const Contexto &) { return QStringLiteral("S.I.F. ") + SifPlanta(bloco); };
}
QString rodoviario(const Contexto &c) { return QStringLiteral("Rodoviário - ") + Transporte(c); }
QString primeiroConsignatario(const Contexto &c) { return c.F->Consignatario_Ini; }

// Shifted right by the form's Col.
void imprime(Form *F, const std::vector<Linha> &bloco) { Imprime(Contexto{F, {}, {}}, bloco, Condicoes(F), 0, F->Col); }

}  // namespace

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario()
{
    static const std::vector<Linha> bloco = {
        {M, 23, 24, Notas}, {M, 23, 44, Serie}, {M, 23, 66, Peso}, {M, 23, 87, Quantidade}, {M, 23, 103, Graus},
        {M, 26, 31, Coluna("PONTO_EMBARQUE")}, {M, 26, 95, Coluna("REMETENTE")}, {M, 28, 97, Coluna("EMBARCADOR")},
        {NaoM, 23, 32, Notas}, {NaoM, 23, 60, Serie}, {NaoM, 23, 76, Peso}, {NaoM, 23, 97, Quantidade}, {NaoM, 23, 113, Graus},
        {D, 26, 37, certificado::CidadeEmpresa}, {D, 26, 103, certificado::NomeEmpresa},
        {M, 27, 25, Fixo("KESTROVA")}, {NaoM, 27, 33, Fixo("KESTROVA")},
        {Div | M, 27, 89, Fixo("DIVERSOS")}, {Div | NaoM, 27, 103, Fixo("DIVERSOS")},
        {NaoDiv | M, 27, 99, primeiroConsignatario},
        {NaoDiv | NaoM, 26, 95, primeiroConsignatario},
        {D, 28, 47, planta("quorvela")}, {D, 28, 103, certificado::NomeEmpresa},
        {NaoD | M, 29, 28, Transporte}, {NaoD | NaoM, 29, 35, Transporte},
        {D, 29, 39, rodoviario},
        {Div, 29, 96, Fixo("DIVERSOS")},
        {NaoDiv | M, 29, 92, Coluna("DESTINO")}, {NaoDiv | NaoM, 29, 96, Coluna("DESTINO")},
        {M, 30, 38, HoraLacre}, {M, 30, 89, Lacre}, {M, 31, 79, Vias},
        {NaoM, 30, 47, HoraLacre}, {NaoM, 30, 100, Lacre}, {NaoM, 31, 87, Vias},
        {M, 34, 87, Dia(Hoje), TFonte::normal}, {M, 34, 97, Mes(Hoje), TFonte::normal}, {M, 34, 122, Ano(Hoje), TFonte::normal},
        {NaoM, 34, 94, Dia(Hoje), TFonte::normal}, {NaoM, 34, 106, Mes(Hoje), TFonte::normal}, {NaoM, 34, 135, Ano(Hoje), TFonte::normal},
    };
    imprime(this, bloco);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoKestrova()
{
    static const std::vector<Linha> bloco = {
        {M, 23, 25, Notas}, {M, 23, 55, Serie}, {M, 23, 71, Peso}, {M, 23, 92, Quantidade}, {M, 23, 107, Graus},
        {M, 24, 31, Coluna("PONTO_EMBARQUE")}, {M, 24, 95, Coluna("REMETENTE")},
        {M, 26, 97, Coluna("EMBARCADOR")}, {M, 26, 41, OrigemSif},
        {NaoM, 23, 32, Notas}, {NaoM, 23, 60, Serie}, {NaoM, 23, 76, Peso}, {NaoM, 23, 97, Quantidade}, {NaoM, 23, 113, Graus},
        {D, 26, 37, certificado::CidadeEmpresa}, {D, 26, 103, certificado::NomeEmpresa},
        {M, 25, 28, Fixo("KESTROVA")}, {NaoM, 27, 33, Fixo("KESTROVA")},
        {M, 25, 98, Consignatario}, {NaoM, 27, 103, Consignatario},
        {D, 28, 47, planta("kestrova")}, {D, 28, 103, certificado::NomeEmpresa},
        {NaoD | M, 27, 30, Transporte}, {NaoD | NaoM, 28, 35, Transporte},
        {D, 29, 39, rodoviario},
        {Div, 27, 92, Fixo("DIVERSOS")},
        {NaoDiv | M, 27, 92, Coluna("DESTINO")}, {NaoDiv | NaoM, 29, 96, Coluna("DESTINO")},
        {M, 28, 40, HoraLacre}, {M, 28, 96, Lacre}, {M, 29, 80, Vias},
        {NaoM, 30, 47, HoraLacre}, {NaoM, 30, 100, Lacre}, {NaoM, 31, 87, Vias},
        {M, 32, 25, Local, TFonte::normal}, {M, 32, 77, Dia(Hoje), TFonte::normal}, {M, 32, 95, Mes(Hoje), TFonte::normal}, {M, 32, 126, Ano(Hoje), TFonte::normal},
        {NaoM, 34, 94, Dia(Hoje), TFonte::normal}, {NaoM, 34, 106, Mes(Hoje), TFonte::normal}, {NaoM, 34, 135, Ano(Hoje), TFonte::normal},
    };
    imprime(this, bloco);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioDorvinhal()
{
    static const std::vector<Linha> bloco = {
        {Sempre, 38, 25, Notas}, {Sempre, 38, 83, Serie}, {Sempre, 38, 135, Graus},
        {Sempre, 41, 34, Coluna("PONTO_EMBARQUE")}, {Sempre, 41, 101, Coluna("REMETENTE")},
        {Sempre, 42, 103, Consignatario},
        {NaoD, 43, 41, OrigemSif},
        {D, 43, 41, planta("dorvinhal")}, {D, 43, 41, certificado::NomeEmpresa},
        {Sempre, 43, 100, Coluna("EMBARCADOR")},
        {NaoD, 44, 33, Transporte}, {D, 44, 33, rodoviario},
        {Sempre, 44, 98, Destino},
        {Sempre, 45, 48, HoraLacre}, {Sempre, 46, 30, Lacre}, {Sempre, 47, 99, Vias},
        {Sempre, 51, 68, Local, TFonte::normal}, {Sempre, 51, 114, Dia(Hoje), TFonte::normal}, {Sempre, 51, 125, Mes(Hoje), TFonte::normal}, {Sempre, 51, 151, Ano(Hoje), TFonte::normal},
    };
    imprime(this, bloco);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoSalvetrin()
{
    static const std::vector<Linha> bloco = {
        {Sempre, 24, 25, Notas}, {Sempre, 24, 55, Serie}, {Sempre, 24, 71, Peso}, {Sempre, 24, 89, Quantidade}, {Sempre, 24, 107, Graus},
        {Sempre, 27, 28, Coluna("PONTO_EMBARQUE")}, {Sempre, 27, 88, Coluna("REMETENTE")},
        {Sempre, 29, 90, Coluna("EMBARCADOR")},
        {ComEstab, 29, 36, [](const Contexto &c) { return c.F->edtEstabelecimentoOrigem->Text(); }},
        {SemEstab, 29, 36, OrigemSif},
        {D, 29, 37, certificado::CidadeEmpresa}, {D, 29, 103, certificado::NomeEmpresa},
        {Sempre, 28, 26, [](const Contexto &) { return QStringLiteral("SALVETRIN - S.I.F.: ") + SifPlanta("salvetrin"); }},
        {Sempre, 28, 90, Consignatario},
        {D, 29, 47, planta("salvetrin")}, {D, 29, 103, certificado::NomeEmpresa},
        {NaoD, 30, 27, Transporte}, {D, 30, 39, rodoviario},
        {Sempre, 30, 87, Destino},
        {Sempre, 31, 38, HoraLacre}, {Sempre, 31, 89, Lacre},
        {Sempre, 32, 78, Vias},
        {Sempre, 35, 28, Local, TFonte::normal}, {Sempre, 35, 73, Dia(Emissao), TFonte::normal}, {Sempre, 35, 96, Mes(Emissao), TFonte::normal}, {Sempre, 35, 121, Ano(Emissao), TFonte::normal},
    };
    imprime(this, bloco);
}
