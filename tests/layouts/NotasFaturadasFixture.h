/*
 * Seeds load list 500 with five notes, prints them through the real form and keeps what reaches
 * the spooler for the test to compare. NotaFaturadaTest::SetUp adds its rows on top of
 * BillingFixture's, and notaImpressa derives the note and item keys from the order number. A test
 * opens the form with abreNotas or abreParaImprimir, queues the answer to the setup dialog with
 * setup, and then prints while a Capture is alive. Capture finds the printer through the global
 * F_Nota_Faturada, so that form has to exist when a job is spooled. Afterwards linhaDe looks for
 * text on a page and situacao reads the note back from the database.
 */
#pragma once
// The invoiced-notes form of load list 500 with notes of company 1 and of the plant companies 4
// and 5, the printer's pages captured as they are spooled, and the golden pages to compare them
// with (NOVRA_GRAVA_GOLDEN=1 writes them anew).
#include "AbreNotasFaturadas.h"
#include "BillingFixture.h"
#include "ConfereGolden.h"
#include "billing/U_nota_faturada.h"
#include "print/PrintDialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Replaces the spooler for the whole process while it lives. The installed function holds this
// object's address, so the object must stay where it was built until its destructor puts the
// earlier function back.
struct Capture {
    std::vector<QString> paginas;
    std::vector<QByteArray> dados;
    // The initialiser runs before the constructor body, so it still sees the earlier spooler.
    TRDprint::SpoolFunction saved = TRDprint::Spooler();
    // Names which of the form's printers to read. It is applied when a job arrives, not at
    // construction, so a Capture may be created before the form is opened.
    TRDprint *TF_Nota_Faturada::*impressora;
    explicit Capture(TRDprint *TF_Nota_Faturada::*qual = &TF_Nota_Faturada::RDprint) : impressora(qual)
    {
        // Runs once per job: dados gets one entry for the job, paginas one entry for each of its
        // pages. With several jobs the pages follow one another, so two jobs of one page each give
        // two entries in both lists.
        TRDprint::Spooler() = [this](const QString &, const QString &, const QByteArray &d) {
            dados.push_back(d);
            TRDprint *p = F_Nota_Faturada->*impressora;
            // Pages are numbered from 1, so the upper bound is included.
            for (int i = 1; i <= p->PageCount(); ++i)
                paginas.push_back(p->PageText(i));
        };
    }
    ~Capture() { TRDprint::Spooler() = saved; }
};

// The exit time is the server's clock: the golden pages hold it as "HH:MM:SS".
[[maybe_unused]] QString semHora(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("HH:MM:SS")); }

// The notes differ in company and number but share client 10 and the same amounts, so one set of
// expected values serves them all.
class NotaFaturadaTest : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        // The export name is stored with spaces around it, so a test that does not go through
        // abreParaImprimir prints with the padded name. Company 1's sequence stands at 1499, which
        // makes 1500 the next number. The guideline price 9.5 exceeds the unit price 8 that
        // notaImpressa writes, and the two titles of 60 and 40 add up to the note's total of 100.
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
                 "VALUES (1, 1, 'Faturista', 'FATURISTA', 1, 1)",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME) VALUES (7, 7, 'Motorista Silva')",
                 "UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = '  ex_impressao_nota_saida_masquedo ', CONTROLA_FORMULARIO = 0",
                 "UPDATE NOVRA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '1', ESPECIE = 'NF' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1",
                 "UPDATE NOVRA_FIN.CLIENTE SET CGC = '12345678000195', TIPO_PESSOA = 'J', ENDERECO = 'Rua A', NUMERO = '10', BAIRRO = 'Centro', "
                 "CEP = '77800000', CIDADE = 'Araguaína', INSCRICAO_ESTADUAL = '290000000' WHERE CODIGO_CLIENTE = 10",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1499)",
                 // The product's ICMS rule with its rate and observation, its fiscal class and a
                 // guideline price above the note's unit price.
                 "UPDATE NOVRA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 3, ID_CLASSIFICACAO_FISCAL = 1 WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
                 "CODIGO_SITUACAO_TRIBUTARIA) VALUES (31, 3, 1, '000')",
                 "INSERT INTO NOVRA_VEN.ITEM_GRUPO_ICMS_NOTA (ID_ITEM_GRUPO_ICMS, ALIQUOTA_ICMS, OBSERVACAO) "
                 "VALUES (31, 12, 'ICMS CONFORME DECRETO 1.234/2026')",
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) VALUES (1, '02013000', 'A')",
                 "UPDATE NOVRA.CONFIG_NOVRA SET TABELA_PAUTA = 3",
                 "INSERT INTO NOVRA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) VALUES (3, 1, 9.5)",
                 "INSERT INTO NOVRA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, "
                 "TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1, 5010, 5101, 1, 1, 100, 12, 12, 'VENDA')",
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                 "VALUES (901, '501-1', TO_DATE('30/12/2026', 'DD/MM/YYYY'), 60, 1)",
                 "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
                 "VALUES (902, '501-2', TO_DATE('13/01/2027', 'DD/MM/YYYY'), 40, 1)",
             })
            host(QString::fromUtf8(sql));
        // The last two arguments add columns and their values to the row; driver 7 is the employee
        // inserted above.
        romaneio(500, 1, "ABC1234", "TO", "L-77", "SITUACAO, CODIGO_MOTORISTA", "'F', 7");
        for (int p : {501, 502, 503}) {
            pedido(p, 500, "F");
            // Numbers 20, 10 and 30 go to orders 501, 502 and 503, so sorting by note number gives
            // another order than sorting by key: 5020, 5010, 5030.
            notaImpressa(p, p == 501 ? 20 : p == 502 ? 10 : 30);
        }
        // The two plant companies, each with a note on the same load list.
        for (int e : {4, 5}) {
            // arg replaces each %1 in the text, so company 4 becomes 'Planta 4 Ltda' with SIF
            // '774'.
            host(QStringLiteral("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, RAMO_ATIVIDADE, ID_PAIS, SIF) "
                                "VALUES (%1, 'Planta %1 Ltda', '11.222.333/0001-81', 'TO', 'FRIG', 1, '77%1')").arg(e));
            // Company 4 gets order 540, note 5400 and number 400; company 5 gets order 550, note
            // 5500 and number 500. None of these meets the keys of orders 501 to 503.
            pedido(500 + e * 10, 500, "F", 10, e);
            notaImpressa(500 + e * 10, e * 100, "G", e);
        }
        // Company 4 would get 800 next. Company 5 is given no sequence row here.
        host("INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 799)");
        // The links come after the notes because they name note 5010, which exists only once
        // notaImpressa has run for order 501.
        host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (901, 5010, 501)");
        host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (902, 5010, 501)");
        // The session works as company 1 although the load list also holds notes of companies 4
        // and 5.
        empresaDaSessao(1);
    }

    // A generated note of the order, numbered `numero`, with one product item.
    void notaImpressa(int pedido, int numero, const QString &situacao = QStringLiteral("G"), int empresa = 1)
    {
        // Ten keys are set aside per order: order 501 gives note 5010 and item 5011.
        const int seq = pedido * 10;
        // The arguments fill the markers by number, not by their place in the text: %5, the
        // company, stands before %3, the order, yet is passed last. The ICMS of 12 is 12% of the
        // base of 100.
        host(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                            "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO, CFOP, "
                            "VALOR_TOTAL, TOTAL_PRODUTOS, BASE_ICMS, VALOR_ICMS, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, TIPO_FRETE) "
                            "VALUES (%1, %2, '1', 'NF', %5, 500, %3, 10, 'A', '%4', TO_DATE('16/12/2026', 'DD/MM/YYYY'), TO_DATE('16/12/2026', 'DD/MM/YYYY'), 1, '5101', "
                            "100, 100, 100, 12, 12.5, 13, 2, 'CAIXA', 'C')")
                 .arg(seq)
                 .arg(numero)
                 .arg(pedido)
                 .arg(situacao)
                 .arg(empresa));
        // The total follows the weight, not the quantity: 12.5 at 8 makes 100, the same as the
        // note's total.
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE) VALUES (%1, %2, 1, 2, 12.5, 8, 100, 'KG')")
                 .arg(seq + 1)
                 .arg(seq));
    }

    TF_Nota_Faturada *abreNotas() { return AbreNotasFaturadas(); }

    // The form with these notes ticked, printing through the named export.
    TF_Nota_Faturada *abreParaImprimir(const char *exportacao, std::initializer_list<int> notas)
    {
        // Stored before the form opens, so the form finds this name whether it reads the setting
        // on opening or on printing.
        host(QStringLiteral("UPDATE NOVRA.CONFIG_NOVRA SET IMPRIME_NOTA_SAIDA = '%1'").arg(QString::fromLatin1(exportacao)));
        TF_Nota_Faturada *n = abreNotas();
        marca(n, notas);
        return n;
    }

    // Ticks the rows of these note numbers (in the order given); the last one is the current row.
    void marca(TF_Nota_Faturada *n, std::initializer_list<int> notas)
    {
        // Rows are gathered first because Locate moves the current row. The selection is cleared
        // only after the last move, so nothing the moves left selected is counted.
        std::vector<int> linhas;
        for (int nota : notas) {
            // A failed assertion leaves marca only: abreParaImprimir still returns the form, and
            // the test goes on marked as failed.
            ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", nota));
            linhas.push_back(n->Q_Nota_Fiscal->currentRow());
        }
        n->DBGrid1->clearSelection();
        for (int l : linhas)
            n->DBGrid1->selectionModel()->select(n->DBGrid1->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Also catches a note number given twice, since its row is selected once but counted twice
        // in linhas.
        ASSERT_EQ(n->DBGrid1->SelectedRows().size(), linhas.size());
    }

    // Queues the answer, so it must be called before the click that prints. The preview flag is
    // captured by value because the answer runs after this method has returned.
    void setup(bool preview = false)
    {
        modal->expect([preview](TForm *f) {
            qobject_cast<TPrintSetupForm *>(f)->CK_Preview->setChecked(preview);
            return mrOk;
        });
    }

    // The first line (from 1) of a page holding the text; 0: none.
    static int linhaDe(const QString &pagina, const QString &texto)
    {
        const QStringList l = pagina.split('\n');
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(texto))
                return i + 1;
        return 0;
    }

    // Joins status and number so that one comparison covers both; note 5010 reads "G/20" as
    // seeded.
    QString situacao(int seq) { return hostScalar(QStringLiteral("SELECT SITUACAO || '/' || NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(seq)).toString(); }
};

}  // namespace
