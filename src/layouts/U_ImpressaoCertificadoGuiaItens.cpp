#include "layouts/U_ImpressaoCertificadoGuiaItens.h"

#include "db/Query.h"
#include "layouts/CertificadoItens.h"
#include "layouts/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA_Controles.h"

using namespace certificado;

namespace {

// One member: first item line F, item lines per page N, column offset K, the item columns, the
// observation (style A: a closing line of w asterisks at c5, then pieces of W; style B: the text
// in lines of W filled with asterisks, then lines of W asterisks) and the closing block.
struct Membro {
    int F, N, K, c1, c2, c3, c4;
    bool estiloB;
    int w, c5, W;
    Fechamento fechamento;
    // Columns of "CONTINUA..." (plus K): at a break of the item loop, before the closing line,
    // before the first piece, before the others, and before style B's observation.
    int contItem = 125, contFechamento = 125, contPeca1 = 125, contPecas = 125, contObs = 125;
    bool quebraAntesObservacao = false;  // style B: a full page breaks before the observation
    bool continuaNaObservacao = false;   // style B: "CONTINUA..." at the current line when the observation goes on
};

Continua ultimo(int coluna) { return {Continua::UltimoItem, coluna}; }

void imprime(Form *F, const Membro &m)
{
    const AreaItens pagina{m.F, m.N, {m.K + m.c1, m.K + m.c2, m.K + m.c3, m.K + m.c4}, m.fechamento, ultimo(m.K + m.contItem)};
    Folha f(F, pagina);
    f.Itens();
    if (!m.estiloB) {
        f.Observacao({QLatin1Char('*'), m.w, m.K + m.c5, TFonte::normal}, ultimo(m.K + m.contFechamento), m.W, 3, m.K + 15, TFonte::comp17,
                     ultimo(m.K + m.contPeca1), ultimo(m.K + m.contPecas));
    } else {
        const Continua antes = ultimo(m.K + m.contObs);
        const Continua quebra = m.continuaNaObservacao ? Continua{Continua::LinhaAtual, m.K + 125} : Continua{};
        f.ObservacaoPreenchida(m.K + m.c1, m.W, quebra, m.quebraAntesObservacao ? &antes : nullptr);
    }
    f.Fecha();
}

// The blocks of the form (Col added there, not K).
Fechamento doForm(void (Form::*bloco)())
{
    return [bloco](Folha &f) { (f.F->*bloco)(); };
}

// The Ruvaldi blocks' texts.
QString marcaSif(const Contexto &c)
{
    return c.F->Q_Relatorio->FieldByName(QStringLiteral("MARCA"))->AsString() + QStringLiteral(" - S.I.F ") +
           c.F->Q_Relatorio->FieldByName(QStringLiteral("SIF"))->AsString();
}
// The quantity with three decimals in 9, as the weight is written.
QString quantidadeRuvaldi(const Contexto &c) { return PesoFormatado(c.F->Total_Quantidade, 9); }
QString cidadeRuvaldi(const Contexto &c) { return AlinhaDireita(c.F->Q_Relatorio->FieldByName(QStringLiteral("CIDADE"))->AsString() + QLatin1Char(','), 30); }

// A Ruvaldi block: its rows `antes`, the rows both Ruvaldi blocks print from the parties' line on
// (by the offset from that line's base, the certificate's L, the permit's L'), its rows `depois`.
std::vector<Linha> blocoRuvaldi(std::vector<Linha> antes, unsigned soE, const std::vector<Linha> &depois)
{
    const std::vector<Linha> partes = {
        {soE, 2, 34, Coluna("PONTO_EMBARQUE")},
        {soE, 3, 34, MarcaOuSifPlanta("ruvaldi")},
        {soE | NaoD, 4, 34, OrigemSif},
        {soE | D, 4, 34, marcaSif},
        {soE, 5, 34, TransporteRodoviario},
        {ComHora, 6, 34, HoraLacre},
        {Sempre, 6, 90, Lacre},
        {Sempre, 2, 90, Coluna("REMETENTE")},
        {Sempre, 3, 90, Consignatario},
        {Sempre, 4, 90, Coluna("EMBARCADOR")},
        {Sempre, 5, 90, Destino},
    };
    antes.insert(antes.end(), partes.begin(), partes.end());
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}

void ImprimeTotaisCertificadoSanitarioRuvaldi(Folha &f, bool comestivel)
{
    static const std::vector<Linha> bloco = blocoRuvaldi(
        {
            {Sempre, 0, 23, Notas}, {Sempre, 0, 56, Serie},
            {E, 0, 73, Peso}, {NaoE, 0, 77, Peso},
            {E, 0, 93, quantidadeRuvaldi}, {NaoE, 0, 97, quantidadeRuvaldi},
            {E, 0, 110, Graus}, {NaoE, 0, 114, Graus},
        },
        E,
        {
            {E, 8, 72, Vias},
            {E, 10, 63, cidadeRuvaldi},
            {E, 10, 95, Dia(Hoje), TFonte::normal}, {E, 10, 108, Mes(Hoje), TFonte::normal}, {E, 10, 131, Ano(Hoje, true), TFonte::normal},
            {NaoE, 10, 76, Dia(Hoje), TFonte::normal}, {NaoE, 10, 104, Mes(Hoje), TFonte::normal}, {NaoE, 10, 122, Ano(Hoje, true), TFonte::normal},
        });
    // Both page variants start the block on the same line.
    if (!comestivel)
        ++f.linha;
    Imprime(f.contexto, bloco, Condicoes(f.F) | (comestivel ? E : NaoE), f.linha, -1);
}

void ImprimeTotaisGuiaTransitoRuvaldi(Folha &f)
{
    static const std::vector<Linha> totais = {
        {Sempre, 1, 20, Notas}, {Sempre, 1, 53, Serie}, {Sempre, 1, 77, Peso}, {Sempre, 1, 97, Quantidade}, {Sempre, 1, 114, Graus},
    };
    static const std::vector<Linha> bloco = blocoRuvaldi(
        {}, Sempre,
        {
            {Sempre, 8, 70, Vias},
            {Sempre, 10, 95, Dia(Hoje), TFonte::normal}, {Sempre, 10, 108, Mes(Hoje), TFonte::normal}, {Sempre, 10, 131, Ano(Hoje, true), TFonte::normal},
        });
    const unsigned condicoes = Condicoes(f.F);
    Imprime(f.contexto, totais, condicoes, f.linha, -1);
    ++f.linha;
    Imprime(f.contexto, bloco, condicoes, f.linha, -1);
}

void ImprimeTotaisGuiaKestrovaMirabuena(Folha &f)
{
    static const std::vector<Linha> bloco = {
        {Sempre, 24, 25, Notas}, {Sempre, 24, 55, Serie}, {Sempre, 24, 73, Peso}, {Sempre, 24, 96, Quantidade}, {Sempre, 24, 112, Graus},
        {Sempre, 26, 26, Coluna("PONTO_EMBARQUE")}, {Sempre, 26, 89, Coluna("REMETENTE")},
        {Sempre, 28, 89, Esquerda(Coluna("EMBARCADOR"), 35)},
        {Sempre, 28, 27, OrigemSif},
        {D, 28, 37, CidadeEmpresa},
        {Sempre, 27, 25, Fixo("KESTROVA")},
        {Sempre, 27, 90, Consignatario},
        {D, 28, 27, Esquerda(NomeEmpresa, 35)},
        {NaoD, 29, 26, Transporte},
        {D, 29, 26, [](const Contexto &c) { return QStringLiteral("Rodoviário - ") + Placa(c); }},
        {Sempre, 29, 87, Destino},
        {Sempre, 30, 36, HoraLacre}, {Sempre, 30, 87, Lacre},
        {Sempre, 31, 60, Vias},
        {Sempre, 34, 25, Local, TFonte::normal}, {Sempre, 34, 75, Dia(Hoje), TFonte::normal}, {Sempre, 34, 95, Mes(Hoje), TFonte::normal},
        {Sempre, 34, 120, Ano(Hoje, true), TFonte::normal},
    };
    Imprime(f.contexto, bloco, Condicoes(f.F), 0, -5);
}

Membro quorvela()
{
    const bool m = MetodoC();
    return {m ? 13 : 12, 10, m ? -10 : 0, 15, 76, 97, 113, false, 70, 15, 126, doForm(&Form::ImprimeTotaisCertificadoSanitario)};
}
Membro kestrova()
{
    const bool m = MetodoC();
    // From line 12 the area holds 11 items: the block's totals are on line 23.
    return {m ? 11 : 12, m ? 12 : 11, m ? -5 : 0, 15, 76, 97, 113, false, 70, 15, 126, doForm(&Form::ImprimeTotaisGuiaTransitoKestrova)};
}
Membro kestrovaMirabuena() { return {11, 12, -5, 7, 73, 97, 113, false, 70, 8, 126, ImprimeTotaisGuiaKestrovaMirabuena}; }
Membro salvetrin()
{
    Membro m{14, 10, -3, 8, 73, 89, 113, false, 74, 8, 119, doForm(&Form::ImprimeTotaisGuiaTransitoSalvetrin)};
    m.contFechamento = 63;
    m.contPeca1 = 100;
    m.contPecas = 90;
    return m;
}
Membro dorvinhalCertificado() { return {15, 22, -5, 12, 98, 118, 135, true, 0, 0, 150, doForm(&Form::ImprimeTotaisCertificadoSanitarioDorvinhal)}; }
Membro dorvinhalGuia()
{
    Membro m{15, 22, -5, 12, 98, 118, 135, true, 0, 0, 150, doForm(&Form::ImprimeTotaisGuiaTransitoDorvinhal)};
    m.quebraAntesObservacao = true;
    return m;
}
Membro ruvaldiCertificado(bool comestivel)
{
    const int s = comestivel ? -4 : 0;
    Membro m{comestivel ? 15 : 12, comestivel ? 10 : 12, -1, 5, 77 + s, 97 + s, 114 + s, true, 0, 0, 132,
             [comestivel](Folha &f) { ImprimeTotaisCertificadoSanitarioRuvaldi(f, comestivel); }};
    m.continuaNaObservacao = true;
    return m;
}
Membro ruvaldiGuia()
{
    Membro m{15, 10, -1, 5, 77, 97, 114, true, 0, 0, 133, ImprimeTotaisGuiaTransitoRuvaldi};
    m.quebraAntesObservacao = true;
    m.contObs = 140;
    return m;
}

}  // namespace

void ImpressaoCertificadoSanitarioQuorvela(Form **F) { imprime(*F, quorvela()); }
void ImpressaoCertificadoSanitarioDorvinhal(Form **F) { imprime(*F, dorvinhalCertificado()); }
void ImpressaoCertificadoSanitarioRuvaldi(Form **F)
{
    // The edible check stops before anything prints when no item has a product.
    const bool comestivel = (*F)->ComestivelNota(QString()) == 1;
    imprime(*F, ruvaldiCertificado(comestivel));
}
void ImpressaoGuiaTransitoKestrova(Form **F) { imprime(*F, kestrova()); }
void ImpressaoGuiaTransitoKestrovaMirabuena(Form **F) { imprime(*F, kestrovaMirabuena()); }
void ImpressaoGuiaTransitoSalvetrin(Form **F) { imprime(*F, salvetrin()); }
void ImpressaoGuiaTransitoDorvinhal(Form **F) { imprime(*F, dorvinhalGuia()); }
void ImpressaoGuiaTransitoRuvaldi(Form **F)
{
    (*F)->ComestivelNota(QString());
    imprime(*F, ruvaldiGuia());
}

void ex_impressao_certificado_sanitario_quorvela(void *F) { ImpressaoCertificadoSanitarioQuorvela(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_dorvinhal(void *F) { ImpressaoCertificadoSanitarioDorvinhal(static_cast<Form **>(F)); }
void ex_impressao_certificado_sanitario_ruvaldi(void *F) { ImpressaoCertificadoSanitarioRuvaldi(static_cast<Form **>(F)); }
void ex_impressaoGuiaTransitoKestrova(void *F) { ImpressaoGuiaTransitoKestrova(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_kestrova_mirabuena(void *F) { ImpressaoGuiaTransitoKestrovaMirabuena(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_salvetrin(void *F) { ImpressaoGuiaTransitoSalvetrin(static_cast<Form **>(F)); }
void ex_impressao_guia_transito_dorvinhal(void *F) { ImpressaoGuiaTransitoDorvinhal(static_cast<Form **>(F)); }
void ex_ImpressaoGuiaTransitoRuvaldi(void *F) { ImpressaoGuiaTransitoRuvaldi(static_cast<Form **>(F)); }
