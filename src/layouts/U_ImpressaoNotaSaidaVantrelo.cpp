#include "layouts/U_ImpressaoNotaSaidaVantrelo.h"

#include "billing/U_nota_faturada.h"
#include "layouts/NotaSaidaTexto.h"

using namespace layout;

namespace {

// The observations of the ICMS rules of the note's products for the order's category and the
// customer's state; a rule of the decree-49113 regime only for a customer under it.
QString observacoesQuimica(const char *cliente)
{
    return QStringLiteral("SELECT /*PRG#6811*/ DISTINCT SUBSTR(REPLACE(GN.OBSERVACAO, '\r', ''), 1, 150) OBSERVACAO\n"
                          "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
                          "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
                          "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                          "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = %1\n"
                          "  JOIN NOVRA_MAT.ESTADO E ON E.UF = C.UF\n"
                          "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                          "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
                          "                                  AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                          "                                  AND G.DESTINO = E.CODIGO_REGIAO_UF\n"
                          "  JOIN NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA GN ON GN.ID_ITEM_GRUPO_ICMS = G.ID_ITEM_GRUPO_ICMS\n"
                          " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                          "   AND LENGTH(RTRIM(GN.OBSERVACAO)) > 0\n"
                          "   AND (NVL(G.REGIME_RICMS_DECRETO_49113, 0) = 0\n"
                          "        OR (G.REGIME_RICMS_DECRETO_49113 = 1 AND NVL(C.REGIME_RICMS_DECRETO_49113, 0) = 1))\n"
                          " ORDER BY 1")
        .arg(QLatin1String(cliente));
}

// What both Vantrelo forms share: 66 lines at 6 lines per inch, a job per note under its own
// number, the item area from line 20, the text rows, the totals and their masks on lines 39 and
// 41, the ICMS summary and guideline-price columns, the classification list and the footer line.
Formulario comum(const char *tag)
{
    Formulario f{};
    f.tag = QString::fromLatin1(tag);
    f.linhas = 66;
    f.lpp = TLpp::Seis;
    f.porNota = true;
    f.linhaItens = 19;
    f.numero = {4, 144};
    f.fonteNatureza = TFonte::comp17;
    f.cep = {14, 124}, f.emissao = {12, 148}, f.saida = {14, 148}, f.fone = {16, 66}, f.inscricao = {16, 106};
    f.corteClas = 4;
    f.pesoOuQuantidade = false;
    f.cDescTexto = 12, f.corteDescTexto = 40, f.cTotalTexto = 120;
    f.observacoesNota = {38, 40};
    f.linhaTotais1 = 39;
    f.linhaTotais2 = 41;
    Colunas(f.tCol, {12, 44, 80, 110, 138});
    MascarasTotaisVantrelo(f, 39);
    f.substituicaoZero = true;
    f.placaComp12 = true;
    f.cgcTransp = {44, 128}, f.ieTransp = {46, 128}, f.volumes = {48, 12};
    f.marcaPorEspecie = true;
    Colunas(f.rCol, {2, 11, 24, 49, 66});
    f.largObs = 22;
    f.pautaCol[0] = 16, f.pautaCol[1] = 28, f.pautaCol[2] = 35;
    f.cotacao = {53, 2};
    f.linhaFinalInterno = 56;
    f.maxClass = 8;
    f.linhaCanhoto = 61, f.corteCliente = 60;
    return f;
}

// The company-6 form (66 x 166, through the queue of the printer chosen in the print dialog):
// 15-row continuation pages, its own tax observations, the due-date line.
Formulario quimica()
{
    Formulario f = comum("6811");
    f.colunas = 166;
    f.dialogo = true;
    f.itensPagina = 15;
    f.pulaLacreVazio = true;
    f.marca = {4, 108};
    f.natureza = {9, 5};
    f.operacao = {9, 50};
    f.nome = {12, 5}, f.documento = {12, 105};
    f.endereco = {14, 5}, f.bairro = {14, 90};
    f.cidade = {16, 5}, f.uf = {16, 96};
    f.cCod = 6, f.cDesc = 22, f.cClas = 63, f.cCst = 67, f.cUn = 75, f.cQtd = 82, f.cUnit = 97, f.cTotal = 112, f.cAliq = 135;
    f.cAliqIpi = 142, f.cValorIpi = 150;
    f.formatoAliq = QStringLiteral("#0");
    f.colTexto = 3;
    f.obsPedaco[0] = 150, f.obsPedaco[1] = 145, f.obsPedaco[2] = 150;
    f.obsColuna[0] = 3, f.obsColuna[1] = 3, f.obsColuna[2] = 6;
    f.linhaObsFiscal = 36;
    f.sqlObsCliente = observacoesQuimica("NS.CODIGO_CLIENTE");
    f.sqlObsPedido = observacoesQuimica("P.CODIGO_CLIENTE");
    f.linhaObsCorpo = 37;
    f.corteObsCorpo = 140;
    f.transp = {44, 4}, f.tipoFrete = {44, 100}, f.placa = {44, 104};
    f.endTransp = {46, 4}, f.cidTransp = {46, 84}, f.ufTransp = {46, 122};
    f.especie = {48, 22}, f.marcaVol = {48, 52}, f.bruto = {48, 118}, f.liquido = {48, 144};
    f.pedido = {50, 30};
    f.cabecalhoResumo = {51, 3};
    f.vencimento = {56, 5};
    f.contrato = {50, 60};
    f.linhaExporta = 51;
    f.pecasExporta = 2;
    f.linhaFinalExporta = 56;
    f.folhaFixa = {56, 45};
    f.clCol = {3, 18, 34, 50};
    f.cCliente = 31, f.cValor = 96;
    f.localEntrega = {62, 31};
    f.numeroRodape = {62, 142};
    Mascaras(f.asteriscos, {{44, 4, 16}, {44, 100, 2}, {44, 104, 8}, {44, 128, 8}, {46, 4, 16}, {46, 84, 16}, {46, 122, 3}, {46, 128, 9},
                            {48, 12, 3}, {48, 22, 5}, {48, 118, 7}, {48, 144, 7}});
    f.folhaContinua = {56, 3};
    return f;
}

// Company 6 prints on its own form.
bool plantaQuimica(int empresa, Formulario &destino)
{
    if (empresa != 6)
        return false;
    destino = quimica();
    return true;
}

}  // namespace

void layout::MascarasTotaisVantrelo(Formulario &f, int linha)
{
    Mascaras(f.asteriscos, {linha, linha + 2}, std::vector<int>(std::begin(f.tCol), std::end(f.tCol)), 6);
}

void layout::MascarasTransporteVantrelo(Formulario &f, int linha)
{
    const int l1 = linha, l2 = linha + 2, l3 = linha + 4;
    Mascaras(f.asteriscos, {{l1, 2, 16}, {l1, 98, 2}, {l1, 102, 8}, {l1, 128, 8}, {l2, 2, 16}, {l2, 82, 16}, {l2, 120, 3}, {l2, 128, 9},
                            {l3, 12, 3}, {l3, 20, 5}, {l3, 116, 7}, {l3, 142, 7}});
}

Formulario layout::FormularioVantrelo()
{
    Formulario f = comum("6197");
    // 96 columns on the form's pitch; the grid runs to the last field placed (the dates at 148).
    f.colunas = 157;
    f.portaPorTipo = true;
    f.planta = plantaQuimica;
    f.itensPagina = 14;
    // Header.
    f.marca = {4, 106};
    f.natureza = {9, 2};
    f.operacao = {9, 49};
    f.nome = {12, 2}, f.documento = {12, 104};
    f.endereco = {14, 4}, f.bairro = {14, 90};
    f.cidade = {16, 4}, f.uf = {16, 95};
    f.selo = {17, 10};
    // Item rows.
    f.cCod = 2, f.cDesc = 12, f.cPeso = 58, f.cClas = 70, f.cCst = 75, f.cUn = 81, f.cQtd = 87, f.cUnit = 100, f.cTotal = 120, f.cAliq = 136;
    f.formatoAliq = QStringLiteral("#0.0");
    f.colTexto = 2;
    // Observations.
    f.linhaObsFiscal = 34;
    f.obsFiscalSeDifere = true;
    f.linhaObsCorpo = 36;
    f.corteObsCorpo = 85;
    f.legal = {36, 88};
    f.legalContinua = {36, 12};
    // Totals, carrier, volumes.
    f.transp = {44, 2}, f.tipoFrete = {44, 99}, f.placa = {44, 102};
    f.endTransp = {46, 2}, f.cidTransp = {46, 82}, f.ufTransp = {46, 120};
    f.especie = {48, 20}, f.marcaVol = {48, 50}, f.bruto = {48, 116}, f.liquido = {48, 142};
    f.pedido = {49, 30};
    // Destination blocks.
    f.cabecalhoResumo = {50, 2};
    f.contrato = {49, 60};
    f.linhaExporta = 50;
    f.pecasExporta = 3;
    f.linhaFinalExporta = 58;
    // Classification list and footer.
    f.clCol = {2, 18, 34, 50};
    f.cCliente = 30, f.cValor = 95;
    f.localEntrega = {62, 30};
    f.numeroRodape = {62, 144};
    // A page that continues: the masks over the last page's totals, carrier and volumes.
    MascarasTransporteVantrelo(f, 44);
    f.folhaContinua = {56, 2};
    return f;
}

void ImpressaoNotaSaidaVantrelo(TF_Nota_Faturada **F) { ImprimeNotasSaida(*F, FormularioVantrelo()); }

NOVRA_EXPORT void ex_impressao_nota_saida_vantrelo(void *F) { ImpressaoNotaSaidaVantrelo(static_cast<TF_Nota_Faturada **>(F)); }
