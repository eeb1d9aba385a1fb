// The Tolvemarsa and Pelvit outgoing-invoice forms: one run at two papers' positions. Pages built
// from each paper's field map on a one-page note and at the 20-line limit, the limit itself, the
// installments, the SUFRAMA registration in place of the tax block, an export customer's page.
#include "NotaSaidaCemColunas.h"
#include "PaginaEsperada.h"
#include "layouts/U_ImpressaoNotaSaidaPelvit.h"
#include "layouts/U_ImpressaoNotaSaidaTolvemarsa.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"

namespace {

struct Campo {
    int linha, coluna;
};

// The positions of one paper: Tolvemarsa's tables A, B and C and its blocks, or Pelvit's
// replacements of them.
struct Mapa {
    const char *exportacao;
    bool marca;                         // "XX" at 6, 108
    Campo numero, operacao, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao;
    int linhaTitulo, linhaData, linhaValor;
    int primeiraLinha;                  // the first body row
    int totais1, totais2;
    Campo transp, tipoFrete, placa;
    int linhaVolumes;
    Campo pedido;
    Campo tituloResumo;                  // its rows from the line below, at 98, 104, 117, 135, 152
    int linhaPauta;                     // "Pauta Fiscal:"; heading below; first entry two below, later three
    int linhaClass;
    Campo suframa;
};

const Mapa tolvemarsa{"ex_impressao_nota_saida_tolvemarsa", true,
                      {4, 106}, {14, 58}, {18, 12}, {18, 110}, {18, 149}, {21, 12}, {21, 86}, {21, 120}, {20, 149}, {23, 12}, {23, 66}, {23, 97}, {23, 104},
                      26, 28, 29,
                      35,
                      61, 64,
                      {68, 12}, {68, 99}, {68, 104},
                      73,
                      {75, 23},
                      {78, 97},
                      78,
                      85,
                      {79, 12}};
const Mapa pelvit{"ex_ImpressaoNotaSaidaPelvit", false,
                  {1, 127}, {11, 58}, {15, 12}, {15, 110}, {15, 149}, {18, 12}, {18, 86}, {18, 120}, {18, 149}, {20, 12}, {20, 66}, {20, 97}, {20, 104},
                  23, 24, 26,
                  32,
                  58, 61,
                  {65, 12}, {65, 102}, {65, 107},
                  70,
                  {71, 43},
                  {75, 97},
                  75,
                  82,
                  {76, 12}};

class NotaSaidaTolvemarsaTest : public NotaSaidaCemColunasTest, public testing::WithParamInterface<const Mapa *> {
protected:
    const Mapa &m() const { return *GetParam(); }
    void imprime(std::initializer_list<int> notas) { NotaSaidaCemColunasTest::imprime(m().exportacao, notas); }

    // Note 5010 as the paper's field map places it, numbered 1500, with `produtos` product rows
    // (and with one, the seal row and the tax observation).
    PaginaEsperada esperada(int produtos) const
    {
        PaginaEsperada p(100, 165);
        if (m().marca)
            p.campo(6, 108, "XX");
        p.campo(m().numero.linha, m().numero.coluna, "001500")  // "000000", expanded
            .campo(m().operacao.linha, m().operacao.coluna, "5.101")  // first character, ".", characters 2 to 16
            .campo(m().nome.linha, m().nome.coluna, "10 - Açougue Teste")
            .campo(m().documento.linha, m().documento.coluna, "12.345.678/0001-95")  // "J"
            .campo(m().emissao.linha, m().emissao.coluna, "16/12/2026")
            .campo(m().endereco.linha, m().endereco.coluna, "Rua A, 10")
            .campo(m().bairro.linha, m().bairro.coluna, "Centro")
            .campo(m().cep.linha, m().cep.coluna, "77800000")
            .campo(m().saida.linha, m().saida.coluna, "16/12/2026")
            .campo(m().cidade.linha, m().cidade.coluna, "Araguaína")
            .campo(m().fone.linha, m().fone.coluna, "6333334444")
            .campo(m().uf.linha, m().uf.coluna, "TO")
            .campo(m().inscricao.linha, m().inscricao.coluna, "290000000");
        // Installments in columns 59 and 85: number, due date and value, each AD 20.
        p.campo(m().linhaTitulo, 59, ad("1500-1", 20)).campo(m().linhaData, 59, ad("30/12/2026", 20)).campo(m().linhaValor, 59, ad("60,00", 20));
        p.campo(m().linhaTitulo, 85, ad("1500-2", 20)).campo(m().linhaData, 85, ad("13/01/2027", 20)).campo(m().linhaValor, 85, ad("40,00", 20));
        // Table B: product rows, then the seal's text row and one line further the observation.
        for (int i = 0; i < produtos; ++i) {
            const int l = m().primeiraLinha + i;
            p.campo(l, 11, "   1234")             // "#######", RetRec 7
                .campo(l, 20, "PICANHA BOVINA")   // first 45
                .campo(l, 79, "    002")          // "00#.###", RetRec 7
                .campo(l, 91, "000")
                .campo(l, 99, "KG")
                .campo(l, 109, "  12,50")         // "#####.00", 7
                .campo(l, 124, "      8,00")      // amount mask, RetRec 10
                .campo(l, 145, "    100,00")      // amount mask, RetRec 10
                .campo(l, 157, "12,0");           // "#0.0", no SUFRAMA exemption
        }
        if (produtos == 1) {
            p.campo(m().primeiraLinha + 1, 20, "NUMERO DO LACRE..........:  L-77");
            p.campo(m().primeiraLinha + 2, 20, "ICMS CONFORME DECRETO 1.234/2026");
        }
        // Table C: base, ICMS, "0,00", "0,00", products; freight (0,00), "0,00", expenses, IPI, total.
        p.campo(m().totais1, 23, "100,00").campo(m().totais1, 52, "12,00").campo(m().totais1, 83, "0,00").campo(m().totais1, 111, "0,00")
            .campo(m().totais1, 141, "100,00");
        p.campo(m().totais2, 23, "0,00").campo(m().totais2, 52, "0,00").campo(m().totais2, 83, "0,00").campo(m().totais2, 111, "0,00")
            .campo(m().totais2, 141, "100,00");
        p.campo(m().transp.linha, m().transp.coluna, "O PROPRIO").campo(m().tipoFrete.linha, m().tipoFrete.coluna, "1")
            .campo(m().placa.linha, m().placa.coluna, "ABC1234");
        p.campo(m().linhaVolumes, 15, "2").campo(m().linhaVolumes, 28, "CAIXA").campo(m().linhaVolumes, 120, "13,00").campo(m().linhaVolumes, 141, "12,50");
        p.campo(m().pedido.linha, m().pedido.coluna, "Pedido No. - 501");
        // The ICMS summary (PERCENTUAL_BASE 0): its heading, its one row below.
        const int r = m().tituloResumo.linha + 1;
        p.campo(m().tituloResumo.linha, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota")
            .campo(r, 98, ad("5101", 7)).campo(r, 104, ad("100,00", 12)).campo(r, 117, ae("VENDA", 22)).campo(r, 135, ad("12,00", 12)).campo(r, 152, "12,00");
        // Reference price 9,50 above 8,00 for every product row, at most 12: the first two lines
        // below "Pauta Fiscal:", each later one on the next line 24 columns to the right; past the
        // page's 165 columns nothing is printed.
        const int entradas = std::min(produtos, 12);
        p.campo(m().linhaPauta, 12, "Pauta Fiscal:").campo(m().linhaPauta + 1, 12, "Produto   Valor Pauta");
        for (int k = 0; k < entradas; ++k) {
            const int l = m().linhaPauta + (k == 0 ? 2 : 3), c = 12 + 24 * k;
            if (c <= 165)
                p.campo(l, c, ad("1234", 7));
            if (c + 9 <= 165)
                p.campo(l, c + 9, ad("9,50", 12));
        }
        p.campo(m().linhaClass, 97, "A-02013000");
        return p;
    }
};

TEST_P(NotaSaidaTolvemarsaTest, AOnePageNoteAsItsPapersFieldMapAndItsWriteBack)
{
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(cap.paginas[0], esperada(1).texto());
    EXPECT_EQ(situacao(5010), "I/1500");
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "1500-1,1500-2");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1500);
}

TEST_P(NotaSaidaTolvemarsaTest, TwentyRowsFillTheBodyAndOneMoreIsRefused)
{
    linhasDoCorpo(20);
    observacao(0);
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    EXPECT_EQ(cap.paginas[0], esperada(20).texto());
    EXPECT_EQ(situacao(5010), "I/1500");

    // One row more on another note: refused, nothing printed or written.
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
         "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) SELECT ID_ITEM_SAIDA_PRODUTO + 100000, 5020, 1, 2, 12.5, 8, 100, 'KG' FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 5010");
    cap.dados.clear();
    EXPECT_THROW(imprime({10}), EAbort);
    EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_EQ(situacao(5020), "G/10");
    EXPECT_EQ(hostScalar("SELECT SEQUENCIA_NOTA FROM NOVRA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").toInt(), 1500);
}

TEST_P(NotaSaidaTolvemarsaTest, TheFirstFourInstallmentsInTheirColumns)
{
    // Six installments summing to the note's 100,00, due on consecutive days.
    host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
    const double valores[] = {5, 10, 15, 20, 25, 25};
    for (int i = 0; i < 6; ++i) {
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                            "VALUES (%1, '501-%2', TO_DATE('0%2/01/2027', 'DD/MM/YYYY'), %3, 1)")
                 .arg(910 + i)
                 .arg(i + 1)
                 .arg(valores[i]));
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                            "VALUES (%1, 5010, 501)").arg(910 + i));
    }
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString &p = cap.paginas[0];
    const int colunas[] = {59, 85, 113, 139};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(em(p, m().linhaTitulo, colunas[i], 20), ad(QStringLiteral("1500-%1").arg(i + 1), 20));
        EXPECT_EQ(em(p, m().linhaData, colunas[i], 20), ad(QStringLiteral("0%1/01/2027").arg(i + 1), 20));
        EXPECT_EQ(em(p, m().linhaValor, colunas[i], 20), ad(QLocale(QLocale::German).toString(valores[i], 'f', 2), 20));
    }
    // The fifth and sixth are not printed; all six are renamed by the write-back.
    EXPECT_FALSE(p.contains("1500-5"));
    EXPECT_FALSE(p.contains("05/01/2027"));
    EXPECT_EQ(hostList("SELECT NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1"), "1500-1,1500-2,1500-3,1500-4,1500-5,1500-6");
}

TEST_P(NotaSaidaTolvemarsaTest, SuframaInForceReplacesTheTaxBlockAndAnExportCustomerHasNone)
{
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    host("UPDATE NOVRA_FIN.CLIENTE SET SUFRAMA = '200100300', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2026', 'DD/MM/YYYY')");
    Capture cap;
    imprime({20});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString &p = cap.paginas[0];
    // No ICMS rate on the product row, the registration, no summary and no reference prices.
    EXPECT_EQ(linha(p, m().primeiraLinha).size(), 154);  // ends with the total at 145
    EXPECT_EQ(linha(p, m().suframa.linha).mid(m().suframa.coluna - 1), "CADASTRO SUFRAMA Nº 200100300");
    EXPECT_EQ(linhaDe(p, "Nat. Op."), 0);
    EXPECT_EQ(linhaDe(p, "Pauta Fiscal:"), 0);
    EXPECT_EQ(em(p, m().linhaClass, 97, 10), "A-02013000");

    // An export customer: no SUFRAMA, no summary, no reference prices; the classifications stay.
    host("UPDATE NOVRA_FIN.CLIENTE SET UF = 'EX', SUFRAMA = NULL");
    cap.paginas.clear();
    imprime({10});
    ASSERT_EQ(cap.paginas.size(), 1u);
    const QString &x = cap.paginas[0];
    EXPECT_EQ(em(x, m().documento.linha, m().documento.coluna, 18), "00.000.000/0000-00");
    EXPECT_EQ(em(x, m().inscricao.linha, m().inscricao.coluna, 6), "ISENTO");
    EXPECT_EQ(linhaDe(x, "CADASTRO SUFRAMA"), 0);
    EXPECT_EQ(linhaDe(x, "Nat. Op."), 0);
    EXPECT_EQ(linhaDe(x, "Pauta Fiscal:"), 0);
    EXPECT_EQ(em(x, m().linhaClass, 97, 10), "A-02013000");
}

TEST_P(NotaSaidaTolvemarsaTest, AnEmptySelectionOpensNoJobAndWritesNothing)
{
    Capture cap;
    abreNotas();
    const QString antes = hostList("SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA ORDER BY SEQUENCIAL_NOTA_SAIDA");
    LimpaClausulaIn(0);
    // No set-up is scripted: a job opened for nothing would show one.
    auto exportacao = reinterpret_cast<void (*)(void *)>(ExportacaoPropria(m().exportacao));
    ASSERT_NE(exportacao, nullptr);
    exportacao(&F_Nota_Faturada);
    EXPECT_TRUE(cap.dados.empty());
    EXPECT_FALSE(F_Nota_Faturada->RDprint->Aberto());
    EXPECT_EQ(hostList("SELECT SITUACAO || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA ORDER BY SEQUENCIAL_NOTA_SAIDA"), antes);
}

INSTANTIATE_TEST_SUITE_P(Formularios, NotaSaidaTolvemarsaTest, testing::Values(&tolvemarsa, &pelvit),
                         [](const testing::TestParamInfo<const Mapa *> &i) { return std::string(i.param == &tolvemarsa ? "Tolvemarsa" : "Pelvit"); });

TEST(NotaSaidaTolvemarsaExportsTest, BothFormsAreExportsOfTheModule)
{
    EXPECT_EQ(ExportacaoPropria("ex_impressao_nota_saida_tolvemarsa"), reinterpret_cast<void *>(&ex_impressao_nota_saida_tolvemarsa));
    EXPECT_EQ(ExportacaoPropria("ex_ImpressaoNotaSaidaPelvit"), reinterpret_cast<void *>(&ex_ImpressaoNotaSaidaPelvit));
}

}  // namespace
