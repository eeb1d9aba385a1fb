// The Tolvemarsa and Pelvit stand-alone invoice forms: their golden pages built here from each
// form's field map, on one page and at the 20-line limit; the limit counting items, description
// pieces and observation lines; the notes of company 3 on the Zelmor form, each note on its own
// company's form; a cancelled set-up.
#include "NotaAvulsaFixture.h"
#include "layouts/U_ImpressaoNotaAvulsaTolvemarsa.h"

namespace {

// The field map of one form, as the form's table gives it.
struct Mapa {
    const char *nome;
    TF_Nota_Avulsa::Exportacao exportacao;
    const char *simbolo;
    Pos marca, numero;
    Pos natureza, cfop, nome_, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf, inscricao;
    int tituloNumero, tituloVencimento, tituloValor;
    int linhaItens;  // the item start line: the first item prints on the line after it
    int totais1, totais2;
    Pos transportadora, tipoFrete, placa, cgcTransp, endTransp, cidTransp, ufTransp, ieTransp, volumes, especie, bruto, liquido;
    int adicionais, resumo, legenda;
};

const Mapa kTolvemarsa{"Tolvemarsa", &ex_impressao_nota_avulsa_tolvemarsa, "ex_impressao_nota_avulsa_tolvemarsa",
                       {6, 108}, {4, 106},
                       {14, 12}, {14, 58}, {18, 12}, {18, 110}, {18, 149}, {21, 12}, {21, 86}, {21, 120}, {20, 149}, {23, 12}, {23, 66}, {23, 97}, {23, 104},
                       26, 28, 29,
                       35,
                       61, 64,
                       {68, 12}, {68, 99}, {68, 104}, {68, 133}, {71, 12}, {71, 87}, {71, 127}, {71, 133}, {73, 15}, {73, 28}, {73, 120}, {73, 141},
                       79, 78, 85};
const Mapa kPelvit{"Pelvit", &ex_ImpressaoNotaAvulsaPelvit, "ex_ImpressaoNotaAvulsaPelvit",
                   {}, {1, 127},
                   {11, 12}, {11, 58}, {15, 12}, {15, 110}, {15, 149}, {18, 12}, {18, 86}, {18, 120}, {18, 149}, {20, 12}, {20, 66}, {20, 97}, {20, 104},
                   23, 25, 26,
                   32,
                   58, 61,
                   {65, 12}, {65, 102}, {65, 107}, {65, 133}, {67, 12}, {67, 87}, {67, 127}, {67, 133}, {70, 15}, {70, 28}, {70, 120}, {70, 141},
                   76, 75, 82};

// An item as it should print: the code, the description (accents removed), and its values already
// in the form's pictures.
struct ItemEsperado {
    QString codigo, descricao, quantidade, cst, unidade, peso, unitario, total, icms;
};

class NotaAvulsaTolvemarsaTest : public NotaAvulsaTest {
protected:
    void roda(const Mapa &m, const QVariantList &notas) { imprime(m.exportacao, notas); }
    void itens(int nota, int quantos, int primeiro = 1)
    {
        for (int i = primeiro; i < primeiro + quantos; ++i)
            item(nota * 100 + i, nota, "P", 101, QStringLiteral("ITEM %1").arg(i), 1, 12.34, 10, 10);
    }

    // The page of note 7001 (number 789) on the form: header, recipient, the two titles, the
    // items from the line after the start line, the observations one blank line below them, the
    // lower blocks with the fixture's note, one summary row, the legend and the additional data.
    QString esperada(const Mapa &m, const std::vector<ItemEsperado> &itens, const QStringList &observacoes, const QStringList &adicionais)
    {
        Pagina p(100, 165);
        if (m.marca.linha)
            p.em(m.marca.linha, m.marca.coluna, QStringLiteral("XX"));                           // exit mark (Tolvemarsa only)
        p.em(m.numero.linha, m.numero.coluna, QStringLiteral("000789"));                         // "000000"
        p.em(m.natureza.linha, m.natureza.coluna, QStringLiteral("Venda de mercadoria adquirida de terceiros").left(40));  // first 40
        p.em(m.cfop.linha, m.cfop.coluna, QStringLiteral("5.102"));                              // first digit, ".", the rest
        p.em(m.nome_.linha, m.nome_.coluna, QStringLiteral("1010 - ACOUGUE TESTE"));             // entity code " - " name
        p.em(m.documento.linha, m.documento.coluna, QStringLiteral("12.345.678/0001-95"));       // person type J: CNPJ mask
        p.em(m.emissao.linha, m.emissao.coluna, QStringLiteral("16/12/2026"));
        p.em(m.endereco.linha, m.endereco.coluna, QStringLiteral("RUA A 10"));                   // street, blank, number
        p.em(m.bairro.linha, m.bairro.coluna, QStringLiteral("CENTRO"));
        p.em(m.cep.linha, m.cep.coluna, QStringLiteral("77000000"));
        p.em(m.saida.linha, m.saida.coluna, QStringLiteral("17/12/2026"));
        p.em(m.cidade.linha, m.cidade.coluna, QStringLiteral("PALMAS"));
        p.em(m.fone.linha, m.fone.coluna, QStringLiteral("6332150000"));
        p.em(m.uf.linha, m.uf.coluna, QStringLiteral("TO"));
        p.em(m.inscricao.linha, m.inscricao.coluna, QStringLiteral("290000000"));
        // Titles by due date at 59 and 85: number, due date and value, each AlinhaDireita 20.
        const QString titulos[2][3] = {{QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), QStringLiteral("500,00")},
                                       {QStringLiteral("000455-2"), QStringLiteral("10/02/2027"), QStringLiteral("755,50")}};
        for (int t = 0; t < 2; ++t) {
            const int c = t == 0 ? 59 : 85;
            p.em(m.tituloNumero, c, direita(titulos[t][0], 20));
            p.em(m.tituloVencimento, c, direita(titulos[t][1], 20));
            p.em(m.tituloValor, c, direita(titulos[t][2], 20));
        }
        // Items: code own 7 at 11, description 45 a line at 20 (at most four lines), quantity own 7
        // at 79, tax situation at 91, unit at 99, weight own 6 at 109, unit value own 10 at 124,
        // total own 10 at 145, ICMS at 157.
        int l = m.linhaItens;
        for (const ItemEsperado &i : itens) {
            ++l;
            p.em(l, 11, direita(i.codigo, 7));
            p.em(l, 79, direita(i.quantidade, 7));
            p.em(l, 91, i.cst);
            p.em(l, 99, i.unidade);
            p.em(l, 109, direita(i.peso, 6));
            p.em(l, 124, direita(i.unitario, 10));
            p.em(l, 145, direita(i.total, 10));
            p.em(l, 157, i.icms);
            p.em(l, 20, i.descricao.left(45));
            for (int k = 1; k < 4 && i.descricao.size() > k * 45; ++k)
                p.em(++l, 20, i.descricao.mid(k * 45, 45));
        }
        // Observations from two lines below the last item line, one piece a line at 20.
        ++l;
        for (const QString &o : observacoes)
            p.em(++l, 20, o);
        // Tax totals, "###,###,##0.00" at 23, 52, 83, 111, 141: base, ICMS, two zeros, products;
        // freight (FOB: the note's), insurance zero, expenses, IPI (the note's own when the
        // function gives 0), the note's total.
        const int colunas[5] = {23, 52, 83, 111, 141};
        const QString totais[10] = {QStringLiteral("1.205,00"), QStringLiteral("144,60"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                    QStringLiteral("1.255,00"), QStringLiteral("30,00"),  QStringLiteral("0,00"), QStringLiteral("0,00"),
                                    QStringLiteral("2,50"),     QStringLiteral("2.287,50")};
        for (int i = 0; i < 10; ++i)
            p.em(i < 5 ? m.totais1 : m.totais2, colunas[i % 5], totais[i]);
        // Carrier and volumes.
        p.em(m.transportadora.linha, m.transportadora.coluna, QStringLiteral("TRANSPORTES RIO"));
        p.em(m.tipoFrete.linha, m.tipoFrete.coluna, QStringLiteral("2"));                        // not CIF
        p.em(m.placa.linha, m.placa.coluna, QStringLiteral("ABC1234"));                          // comp12
        p.em(m.cgcTransp.linha, m.cgcTransp.coluna, QStringLiteral("99888777000166"));
        p.em(m.endTransp.linha, m.endTransp.coluna, QStringLiteral("AV B"));                     // street, blank, number (none)
        p.em(m.cidTransp.linha, m.cidTransp.coluna, QStringLiteral("GURUPI DO NORTE DO TOCANTINS"));
        p.em(m.ufTransp.linha, m.ufTransp.coluna, QStringLiteral("TO"));
        p.em(m.ieTransp.linha, m.ieTransp.coluna, QStringLiteral("29111"));
        p.em(m.volumes.linha, m.volumes.coluna, QStringLiteral("3"));
        p.em(m.especie.linha, m.especie.coluna, QStringLiteral("CAIXAS"));
        p.em(m.bruto.linha, m.bruto.coluna, QStringLiteral("130,500"));                          // "###.000"
        p.em(m.liquido.linha, m.liquido.coluna, QStringLiteral("122,000"));
        // Additional data, 70 a line at 12.
        for (int i = 0; i < adicionais.size(); ++i)
            p.em(m.adicionais + i, 12, adicionais[i]);
        // ICMS summary: the heading at 97, the row below it: code AD 7 at 98, base AD 12 at 104,
        // observation left-aligned 22 at 117, tax AD 12 at 135, rate "##0.00" at 152.
        p.em(m.resumo, 97, QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
        p.em(m.resumo + 1, 98, direita(QStringLiteral("5102"), 7));
        p.em(m.resumo + 1, 104, direita(QStringLiteral("1.205,00"), 12));
        p.em(m.resumo + 1, 117, QString(22, QLatin1Char(' ')));
        p.em(m.resumo + 1, 135, direita(QStringLiteral("144,60"), 12));
        p.em(m.resumo + 1, 152, QStringLiteral("12,00"));
        // Legend: code "-" NCM at 91.
        legendaEm(p, legendaDoBanco(7001), m.legenda, {91, 107, 123, 139}, 8);
        return p.texto();
    }
    void notaComTitulos(const QString &adicionais)
    {
        nota(7001, 789, 1, QStringLiteral("OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS"), QStringLiteral("'ENTREGA NO CAIS 3', '%1'").arg(adicionais));
        tributo(70010, 7001, 1, 1205, 12, 144.6);
        titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
        titulo(902, 7001, QStringLiteral("000455-2"), QStringLiteral("10/02/2027"), 755.5);
    }
};

// One page: a 47-character description on two lines, a unit value of 12,5 with four decimals, a
// service row printed as an ordinary item line; the body observation and the tax rule's
// observation below a blank line; the note written back under its own number.
TEST_F(NotaAvulsaTolvemarsaTest, GoldenPageOfEachForm)
{
    for (const Mapa *m : {&kTolvemarsa, &kPelvit}) {
        SCOPED_TRACE(m->nome);
        EXPECT_EQ(ExportacaoPropria(m->simbolo), reinterpret_cast<void *>(m->exportacao));
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        const QString adicionais = QString(70, QLatin1Char('A')) + QString(70, QLatin1Char('B')) + QStringLiteral("FIM DO TEXTO");
        notaComTitulos(adicionais);
        item(1, 7001, "P", 101, QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PEÇAS DE 10 KG XY"), 2, 12.34, 12.5, 25);
        item(2, 7001, "S", QVariant(), QStringLiteral("DESOSSA"), 1, 1, 500, 500, 0, 0, 0, QStringLiteral("040"), QStringLiteral("UNID"));
        dialogo();  // the printer's set-up
        roda(*m, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), 1);
        EXPECT_EQ(tela->RDprint->TamanhoQteLinhas, 100);
        EXPECT_EQ(tela->RDprint->TamanhoQteColunas, 165);
        EXPECT_EQ(tela->RDprint->TamanhoQteLPP, TLpp::Oito);
        EXPECT_EQ(tela->RDprint->FonteTamanhoPadrao, TFonteTamanho::S20cpp);
        const std::vector<ItemEsperado> itens = {
            {QStringLiteral("101"), QStringLiteral("DIANTEIRO BOVINO RESFRIADO EM PECAS DE 10 KG XY"), QStringLiteral("002"), QStringLiteral("000"),
             QStringLiteral("KG"), QStringLiteral("12,34"), QStringLiteral("12,5000"), QStringLiteral("25,00"), QStringLiteral("12,0")},
            // No product code: none printed; the unit cut to 3.
            {QString(), QStringLiteral("DESOSSA"), QStringLiteral("001"), QStringLiteral("040"), QStringLiteral("UNI"), QStringLiteral("1,00"),
             QStringLiteral("500,0000"), QStringLiteral("500,00"), QStringLiteral("0,0")},
        };
        const QString pagina1 = pagina(1);
        EXPECT_EQ(pagina1.toStdString(),
                  esperada(*m, itens, {QStringLiteral("ENTREGA NO CAIS 3"), QStringLiteral("ICMS CONFORME RICMS")},
                           {adicionais.mid(0, 70), adicionais.mid(70, 70), adicionais.mid(140)})
                      .toStdString());
        EXPECT_EQ(pagina1.contains(QStringLiteral("XX")), m == &kTolvemarsa);
        EXPECT_EQ(estado(7001), "I/789");
        EXPECT_EQ(titulos(7001), "789-1,789-2");
        EXPECT_EQ(sequencia(), 789);
        host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 120");
    }
}

// Exactly 20 body lines: a 200-character description on four lines (its last 20 characters
// lost), eleven one-line items, the body observation on two lines of 133 and the tax rule's
// observation on three; additional data of 500 characters on six lines of 70.
TEST_F(NotaAvulsaTolvemarsaTest, GoldenPageAtTheTwentyLineLimit)
{
    const QString corpo = QString(133, QLatin1Char('O')) + QString(67, QLatin1Char('P'));
    const QString regra = QString(133, QLatin1Char('R')) + QString(133, QLatin1Char('S')) + QString(34, QLatin1Char('T'));
    const QString descricao = QString(45, QLatin1Char('D')) + QString(45, QLatin1Char('E')) + QString(45, QLatin1Char('F')) +
                              QString(45, QLatin1Char('G')) + QString(20, QLatin1Char('H'));
    QString adicionais;
    for (int i = 0; i < 50; ++i)
        adicionais += QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
    for (const Mapa *m : {&kTolvemarsa, &kPelvit}) {
        SCOPED_TRACE(m->nome);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_FIS.TRIBUTACAO_SAIDA");
        host("DELETE FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER");
        host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
        notaComTitulos(adicionais);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '%1'").arg(corpo));
        host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = '%1'").arg(regra));
        item(7001 * 100, 7001, "P", 101, descricao, 1, 12.34, 10, 10);
        itens(7001, 11);
        dialogo();
        roda(*m, {7001});
        ASSERT_EQ(erro.toStdString(), "");
        ASSERT_EQ(tela->RDprint->PageCount(), 1);
        std::vector<ItemEsperado> esperados = {{QStringLiteral("101"), descricao, QStringLiteral("001"), QStringLiteral("000"), QStringLiteral("KG"),
                                                QStringLiteral("12,34"), QStringLiteral("10,0000"), QStringLiteral("10,00"), QStringLiteral("12,0")}};
        for (int i = 1; i <= 11; ++i) {
            esperados.push_back(esperados.front());
            esperados.back().descricao = QStringLiteral("ITEM %1").arg(i);
        }
        QStringList adicionaisEsperados;
        for (int i = 0; i < 6; ++i)
            adicionaisEsperados << adicionais.mid(i * 70, 70);
        EXPECT_EQ(pagina(1).toStdString(),
                  esperada(*m, esperados, {corpo.left(133), corpo.mid(133), regra.left(133), regra.mid(133, 133), regra.mid(266)}, adicionaisEsperados)
                      .toStdString());
        // The twentieth body line: four item lines, eleven, a blank one, five observation lines.
        EXPECT_EQ(em(1, m->linhaItens + 4 + 11 + 1 + 5, 20, 34), regra.mid(266));
        EXPECT_EQ(estado(7001), "I/789");
        host("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = 'ICMS CONFORME RICMS'");
        host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 120");
    }
}

// The 20 lines count item lines, further description lines and observation lines: 15 one-line
// items with 5 observation lines print, with 6 the note is refused; a 200-character description
// counts four. A refused note ends the run: the message, no job, and nothing of the run written,
// not even the note before it.
TEST_F(NotaAvulsaTolvemarsaTest, TheTwentyLineLimit)
{
    // A second tax rule, for the items of tax situation 010.
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA) VALUES (2, 1, 1, 17, '010')");
    host("INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) VALUES (2, 12, 'SEGUNDA REGRA')");
    const QString corpo = QString(200, QLatin1Char('O'));
    struct Caso {
        const char *nome;
        int itens;
        bool longa;         // the first item's description of 200 characters (four lines)
        bool segundaRegra;  // the last item of tax situation 010: one observation line more
        bool observacoes;
        bool imprime;
    };
    const Caso casos[] = {
        {"15 items, 5 observation lines", 15, false, false, true, true},
        {"15 items, 6 observation lines", 15, false, true, true, false},
        {"200 characters and 16 items", 17, true, false, false, true},
        {"200 characters and 17 items", 18, true, false, false, false},
    };
    for (const Mapa *m : {&kTolvemarsa, &kPelvit}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(m->nome) + ": " + c.nome);
            host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
            host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
            // Five observation lines: the body observation in two pieces, the first rule in three.
            host(QStringLiteral("UPDATE NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA SET OBSERVACAO = %1 WHERE ID_ITEM_GRUPO_ICMS = 1")
                     .arg(c.observacoes ? QLatin1Char('\'') + QString(300, QLatin1Char('R')) + QLatin1Char('\'') : QStringLiteral("NULL")));
            nota(7001, 121);
            itens(7001, 1);
            nota(7002, 122, 1, QStringLiteral("OBSERVACOES_CORPO"), c.observacoes ? QLatin1Char('\'') + corpo + QLatin1Char('\'') : QStringLiteral("NULL"));
            if (c.longa)
                item(7002 * 100, 7002, "P", 101, QString(200, QLatin1Char('D')), 1, 12.34, 10, 10);
            itens(7002, c.itens - (c.longa ? 1 : 0) - (c.segundaRegra ? 1 : 0));
            if (c.segundaRegra)
                item(7002 * 100 + 99, 7002, "P", 101, QStringLiteral("ULTIMO"), 1, 12.34, 10, 10, 0, 12, 0, QStringLiteral("010"));
            const size_t antes = trabalhos.size();
            dialogs->shown.clear();
            dialogo();
            roda(*m, {7001, 7002});
            if (c.imprime) {
                ASSERT_EQ(erro.toStdString(), "");
                EXPECT_EQ(trabalhos.size(), antes + 1);
                ASSERT_EQ(tela->RDprint->PageCount(), 2);
                EXPECT_EQ(estado(7001), "I/121");
                EXPECT_EQ(estado(7002), "I/122");
            } else {
                EXPECT_EQ(erro, "abort");
                EXPECT_EQ(dialogs->lastText(), "A nota possui mais itens que o permitido!");
                EXPECT_EQ(trabalhos.size(), antes);
                EXPECT_FALSE(tela->RDprint->Aberto());
                EXPECT_EQ(estado(7001), "D/121");
                EXPECT_EQ(estado(7002), "D/122");
                EXPECT_EQ(sequencia(), 120);
            }
            host("UPDATE NOVRA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 120");
        }
    }
}

// Each note on its own company's form: company 3 alone runs as the Zelmor form (its print dialog,
// its preview); company 1 alone on the form; mixed, the job opens behind the form's set-up and
// only the company-3 note takes the Zelmor page (Zelmor's number at line 5 column 100).
TEST_F(NotaAvulsaTolvemarsaTest, EachNoteOnItsOwnCompanysForm)
{
    host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 100)");
    struct Caso {
        std::vector<int> empresas;
        bool zelmorSozinha;
    };
    const Caso casos[] = {{{3}, true}, {{1}, false}, {{1, 3}, false}, {{3, 1}, false}};
    for (const Mapa *m : {&kTolvemarsa, &kPelvit}) {
        for (const Caso &c : casos) {
            std::string caso = m->nome;
            for (int e : c.empresas)
                caso += " " + std::to_string(e);
            SCOPED_TRACE(caso);
            host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
            host("DELETE FROM NOVRA_MAT.NOTA_SAIDA");
            QVariantList notas;
            for (size_t i = 0; i < c.empresas.size(); ++i) {
                const int seq = 7001 + int(i);
                nota(seq, 121 + int(i), c.empresas[i]);
                itens(seq, 1);
                notas << seq;
            }
            tela->RDprint->OpcoesPreview.Preview = false;
            dialogo();  // Zelmor's print dialog, or the form's set-up
            if (c.zelmorSozinha)
                preview(true);
            roda(*m, notas);
            ASSERT_EQ(erro.toStdString(), "");
            ASSERT_EQ(tela->RDprint->PageCount(), int(c.empresas.size()));
            for (size_t i = 0; i < c.empresas.size(); ++i) {
                const int pg = int(i) + 1;
                const QString numero = QStringLiteral("%1").arg(121 + int(i), 6, 10, QLatin1Char('0'));
                const bool zelmor = c.empresas[i] == 3;
                EXPECT_EQ(em(pg, 5, 100, 6), zelmor ? numero : QString()) << i;
                EXPECT_EQ(em(pg, m->numero.linha, m->numero.coluna, 6), zelmor ? QString() : numero) << i;
                EXPECT_EQ(estado(7001 + int(i)), QStringLiteral("I/%1").arg(121 + int(i))) << i;
            }
        }
    }
}

// A cancelled set-up ends the run silently: no job, nothing written.
TEST_F(NotaAvulsaTolvemarsaTest, CancelledSetUpPrintsAndWritesNothing)
{
    nota(7001, 121);
    itens(7001, 1);
    titulo(901, 7001, QStringLiteral("000455-1"), QStringLiteral("10/01/2027"), 500);
    for (const Mapa *m : {&kTolvemarsa, &kPelvit}) {
        SCOPED_TRACE(m->nome);
        dialogs->shown.clear();
        dialogo(false);
        roda(*m, {7001});
        EXPECT_EQ(erro, "abort");
        EXPECT_TRUE(dialogs->shown.empty());
        EXPECT_TRUE(trabalhos.empty());
        EXPECT_FALSE(tela->RDprint->Aberto());
        EXPECT_EQ(estado(7001), "D/121");
        EXPECT_EQ(titulos(7001), "000455-1");
        EXPECT_EQ(sequencia(), 120);
    }
}

}  // namespace
