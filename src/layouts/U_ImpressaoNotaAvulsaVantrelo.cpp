#include "layouts/U_ImpressaoNotaAvulsaVantrelo.h"

#include <algorithm>

namespace layout {

namespace {
// The company-6 notes print on their own form.
bool plantaQuimica(int empresa, FormularioAvulso &destino)
{
    if (empresa != 6)
        return false;
    destino = FormularioAvulsoVantreloQuimica();
    return true;
}

// What the three forms share: the page, the list and its carried lines, the lower blocks' rules;
// `l` the first item line, `continuacao` the line above "DE TRANSPORTE" on a continuation page.
FormularioAvulso vantrelo(const QString &tag, int capacidade, int l, int continuacao)
{
    FormularioAvulso f;
    f.tag = tag;
    f.linhas = 66;
    f.colunas = 166;
    f.lpp = TLpp::Seis;
    f.pitch = TFonteTamanho::S20cpp;
    f.confirmacao = Confirmacao::Dialogo;
    f.impressaoNumero = ImpressaoNumero::Comp12;
    f.fonteMarca = TFonte::comp12;
    f.impressaoNumeroPe = ImpressaoNumero::Expandido;
    f.itens = Itens::Lista;
    f.capacidade = capacidade;
    f.linhaItens = l;
    f.linhaContinuacaoLista = continuacao;
    f.saltoTransportar = 1;
    f.colTransportar = 28;
    f.colDeTransporte = 10;
    f.freteSoFob = false;
    f.placaComp12 = true;
    f.enderecoTranspComNumero = true;
    f.tituloResumo = QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    const int resumo[5] = {2, 11, 24, 49, 66};
    std::copy(resumo, resumo + 5, f.colResumo);
    return f;
}

// The lower blocks from the tax totals' first line and the carrier's columns; a page that
// continues masks each of them with its run of "*".
void blocos(FormularioAvulso &f, int totais, const Pos (&transporte)[NTransporte])
{
    const int colunas[5] = {12, 44, 80, 110, 138};
    for (int i = 0; i < 5; ++i) {
        f.totais[i] = {totais, colunas[i]};
        f.totais[5 + i] = {totais + 2, colunas[i]};
        f.mascarasLista.push_back({totais, colunas[i], 6});
        f.mascarasLista.push_back({totais + 2, colunas[i], 6});
    }
    std::copy(transporte, transporte + NTransporte, f.transporte);
    const int runs[NTransporte] = {16, 2, 8, 8, 16, 16, 3, 9, 3, 5, 7, 7};
    for (int i = 0; i < NTransporte; ++i)
        f.mascarasLista.push_back({transporte[i].linha, transporte[i].coluna, runs[i]});
}
}  // namespace

FormularioAvulso FormularioAvulsoVantrelo()
{
    FormularioAvulso f = vantrelo(QStringLiteral("6201"), 12, 20, 20);
    f.confirmacao = Confirmacao::Ambos;
    f.planta = plantaQuimica;
    f.marca = {4, 106}, f.numero = {4, 144};
    f.natureza = {9, 2}, f.operacao = {9, 49};
    f.nome = {12, 2}, f.documento = {12, 104}, f.emissao = {12, 148};
    f.endereco = {14, 4}, f.bairro = {14, 90}, f.cep = {14, 124}, f.saida = {14, 148};
    f.cidade = {16, 4}, f.fone = {16, 66}, f.uf = {16, 95}, f.inscricao = {16, 106};
    ListaItens l;
    l.cod = 2, l.desc = 12, l.peso = 58, l.clas = 70, l.cst = 75, l.un = 81, l.qtd = 87, l.unit = 100, l.total = 120;
    l.icms = 136, l.ipi = 142, l.ipiValor = 150, l.larguraIpiValor = 8;
    l.pecas = 10, l.pedacoTexto = 140;
    l.obsGrupo = {32, 6};
    l.obsCorpo = {35, 2};
    l.linhaAposResumo = 53;
    l.colAdicionais = 2;
    f.listaItens = l;
    const Pos transporte[NTransporte] = {{44, 2}, {44, 98}, {44, 102}, {44, 128}, {46, 2}, {46, 82},
                                         {46, 120}, {46, 128}, {48, 12}, {48, 20}, {48, 116}, {48, 142}};
    blocos(f, 39, transporte);
    f.linhaResumo = 50, f.colTituloResumo = 2;
    f.linhaLegenda = 57, f.colLegenda = {2, 18, 34, 50};
    f.linhaPe = 61, f.colPeCliente = 30, f.colPeValor = 95;
    f.numeroPe = {62, 142};
    return f;
}

FormularioAvulso FormularioAvulsoVantreloQuimica()
{
    FormularioAvulso f = vantrelo(QStringLiteral("VANTRELOQUIMICA"), 13, 20, 19);
    f.marca = {4, 108}, f.numero = {4, 144};
    f.natureza = {9, 5}, f.operacao = {9, 50};
    f.nome = {12, 5}, f.documento = {12, 105}, f.emissao = {12, 148};
    f.endereco = {14, 5}, f.bairro = {14, 90}, f.cep = {14, 124}, f.saida = {14, 148};
    f.cidade = {16, 5}, f.fone = {16, 66}, f.uf = {16, 96}, f.inscricao = {16, 106};
    ListaItens l;
    l.cod = 6, l.desc = 22, l.clas = 63, l.cst = 67, l.un = 75, l.qtd = 82, l.unit = 97, l.total = 112;
    l.icms = 135, l.formatoIcms = QStringLiteral("#0"), l.ipi = 142, l.formatoIpi = QStringLiteral("#0"), l.ipiValor = 150;
    // The ICMS-group observations below short lists, else from 35; only the rules of the client's regime.
    l.obsGrupo = {35, 6};
    l.linhaObsGrupoPerto = 23;
    l.regimeDecreto = true;
    l.obsCorpo = {35, 4};
    l.linhaAposResumo = 54;
    l.colAdicionais = 3;
    l.vencimentos = {56, 5};
    f.listaItens = l;
    const Pos transporte[NTransporte] = {{44, 4}, {44, 100}, {44, 104}, {44, 128}, {46, 4}, {46, 84},
                                         {46, 122}, {46, 128}, {48, 12}, {48, 22}, {48, 118}, {48, 144}};
    blocos(f, 39, transporte);
    f.linhaResumo = 51, f.colTituloResumo = 3;
    f.linhaLegenda = 57, f.colLegenda = {3, 18, 34, 50};
    f.linhaPe = 62, f.colPeCliente = 31, f.colPeValor = 96;
    f.numeroPe = {62, 142};
    return f;
}

FormularioAvulso FormularioAvulsoVantreloKM()
{
    FormularioAvulso f = vantrelo(QStringLiteral("VANTRELOKM"), 10, 24, 24);
    f.marca = {8, 102}, f.numero = {4, 144};
    f.natureza = {14, 2}, f.operacao = {14, 49};
    f.nome = {17, 2}, f.documento = {17, 104}, f.emissao = {17, 148};
    f.endereco = {19, 4}, f.cep = {19, 124}, f.saida = {19, 148};
    f.bairroPrimeira = {19, 79}, f.bairroContinuacao = {19, 90};
    f.cidade = {21, 4}, f.fone = {21, 66}, f.uf = {21, 95}, f.inscricao = {21, 106};
    ListaItens l;
    l.cod = 2, l.desc = 12, l.peso = 72, l.clas = 83, l.cst = 88, l.un = 94, l.qtd = 99, l.unit = 119, l.total = 145, l.icms = 156;
    l.obsGrupo = {35, 6};
    l.obsCorpo = {38, 2};
    l.linhaAposResumo = 59;
    l.colAdicionais = 2;
    f.listaItens = l;
    const Pos transporte[NTransporte] = {{47, 2}, {47, 98}, {47, 102}, {47, 128}, {49, 2}, {49, 82},
                                         {49, 120}, {49, 128}, {51, 12}, {51, 20}, {51, 116}, {51, 142}};
    blocos(f, 42, transporte);
    f.linhaResumo = 53, f.colTituloResumo = 2;
    f.linhaLegenda = 60, f.colLegenda = {2, 18, 34, 50};
    f.linhaPe = 64, f.colPeCliente = 30, f.colPeValor = 95;
    f.numeroPe = {63, 144};
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaVantrelo(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoVantrelo()); }
void ImpressaoNotaAvulsaVantreloQuimica(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoVantreloQuimica());
}
void ImpressaoNotaAvulsaVantreloKM(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioAvulsoVantreloKM()); }

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_vantrelo, ImpressaoNotaAvulsaVantrelo)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_vantrelokm, ImpressaoNotaAvulsaVantreloKM)
