// The invoiced notes after billing: undoing the billing of an order (against a dump taken before
// the real billing run), its refusal for an authorised note, the release of printed notes for a
// new print, the delivery order written to PDF and the cancellation left to the emitter.
#include "BillingFixture.h"
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class NotaFaturadaDesfazer : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
                 "VALUES (1, 1, 'Faturista', 'FATURISTA', 1, 1)",
                 "UPDATE NOVRA.CONFIG_NOVRA SET FORMA_FATURAMENTO = 'P', CONTROLA_FORMULARIO = 1",
                 "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET SERIE = '2', ESPECIE = 'NFE'",
                 "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
                 "VALUES (1, '14/28', '14 e 28 dias')",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 1, 14)",
                 "INSERT INTO NOVRA_VEN.PARCELA_CONDICAO (ID_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS) VALUES (2, 1, 2, 28)",
                 // A note issued before: the billing goes on from 500.
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, SITUACAO) "
                 "VALUES (1, 500, '2', 'NFE', 1, 'I')",
                 "INSERT INTO NOVRA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 500)",
             })
            host(QString::fromUtf8(sql));
    }

    // Load list 701 ready to bill: order 7011 (20.5 kg in two weighed boxes, 14/28 days) and 7012
    // (5 kg, no condition), both approved; its own truck, so billing gives it an MDF-e.
    void romaneioApto()
    {
        romaneio(701, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QStringLiteral("LAC-1"), QStringLiteral("SITUACAO"), QStringLiteral("'A'"));
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, EXPEDIDO, ORDEM_CARREGAMENTO) "
             "VALUES (7011, 7011, 701, 1, 10, 'A', 1, 1, 1, 1, 1)");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) "
             "VALUES (70111, 7011, 1, 2, 2, 2, 20.5, 21.3, 'P', 10, 1)");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, SEQUENCIAL_PRODUTO, DISTRIBUIDO) "
             "VALUES (1, 70111, 'L1', 10.2, 1, 0)");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, SEQUENCIAL_PRODUTO, DISTRIBUIDO) "
             "VALUES (2, 70111, 'L1', 10.3, 1, 0)");
        host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, EXPEDIDO, ORDEM_CARREGAMENTO) VALUES (7012, 7012, 701, 1, 11, 'A', 1, 2, 1, 2)");
        host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
             "TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO) VALUES (70121, 7012, 1, 5, 5, 'P', 8, 1)");
    }

    void fatura()
    {
        host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(701); END;");
        host("BEGIN NOVRA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(701, 1); END;");
    }

    QStringList linhas(const QString &sql)
    {
        QStringList out;
        for (const auto &row : host(sql).result.rows) {
            QStringList c;
            for (const QVariant &v : row)
                c << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }

    // Every table of the database, row by row (sequences and the integration log live apart).
    QString dump()
    {
        QStringList out;
        for (const QString &t : database.tableNames()) {
            // Sorted whole: rows alike in the first column come back in any order after an update.
            QStringList rows = linhas(QStringLiteral("SELECT * FROM %1").arg(t));
            rows.sort();
            out << t;
            for (const QString &l : rows)
                out << QStringLiteral("  ") + l;
        }
        return out.join(QLatin1Char('\n'));
    }

    TF_Nota_Faturada *abreNotas(int romaneio)
    {
        TF_Faturamento *f = abreWorkspace();
        f->cbFaturados->SetChecked(true);
        f->cbAptosFaturar->SetChecked(true);
        f->cbPendentes->SetChecked(true);
        f->cbAutorizados->SetChecked(true);
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", romaneio)) << romaneio;
        F_Nota_Faturada->FormShow();
        return F_Nota_Faturada;
    }

    // Selects the rows of these note numbers; the last one is the current row.
    void marca(TF_Nota_Faturada *n, std::initializer_list<int> notas)
    {
        std::vector<int> linhas;
        for (int nota : notas) {
            ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", nota)) << nota;
            linhas.push_back(n->Q_Nota_Fiscal->currentRow());
        }
        n->DBGrid1->clearSelection();
        for (int l : linhas)
            n->DBGrid1->selectionModel()->select(n->DBGrid1->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(n->DBGrid1->SelectedRows().size(), linhas.size());
    }

    void vaiPara(TF_Nota_Faturada *n, int nota) { ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("NOTA_SAIDA", nota)) << nota; }

    QString textos()
    {
        QStringList t;
        for (const auto &d : dialogs->shown)
            t << d.text;
        return t.join(QStringLiteral(" || "));
    }
};

// The billing of each order undone from the list, highest note first, gives back every row the
// billing created or changed: notes, items, NF-e, titles, boxes, orders, load list, MDF-e, numbers.
TEST_F(NotaFaturadaDesfazer, UndoingEachOrderRestoresEveryRowTheBillingTouched)
{
    romaneioApto();
    const QString antes = dump();
    fatura();
    ASSERT_EQ(linhas("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 701 ORDER BY 1"), (QStringList{"501", "502"}));
    ASSERT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 701").toInt(), 1);
    ASSERT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1").toInt(), 2);

    TF_Nota_Faturada *n = abreNotas(701);
    EXPECT_FALSE(n->B_Desfazer->isHidden());
    vaiPara(n, 501);
    EXPECT_FALSE(n->B_Desfazer->isEnabled()) << "only the highest note";
    vaiPara(n, 502);
    ASSERT_TRUE(n->B_Desfazer->isEnabled());
    dialogs->expect(IDNO);
    n->B_Desfazer->Click();
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 701").toInt(), 2) << "No keeps the billing";

    dialogs->expect(IDYES);
    n->B_Desfazer->Click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processamento Concluído!"));
    EXPECT_EQ(linhas("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 701"), QStringList{"501"});
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_PEDIDO || ':' || SITUACAO FROM NOVRA_VEN.PEDIDO ORDER BY 1"), (QStringList{"7011:F", "7012:A"}));
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 701").toString(), QStringLiteral("A"));
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIS.MDFE").toInt(), 1) << "the MDF-e stays while a note is left";
    EXPECT_EQ(n->Label3->Caption(), QStringLiteral("1"));

    ASSERT_TRUE(n->B_Desfazer->isEnabled());
    dialogs->expect(IDYES);
    n->B_Desfazer->Click();
    EXPECT_EQ(dump().toStdString(), antes.toStdString());
}

// The load list undone whole (no order given), as the per-client generation does, and billed again.
TEST_F(NotaFaturadaDesfazer, UndoingTheWholeLoadListRestoresItAndItBillsAgain)
{
    romaneioApto();
    const QString antes = dump();
    fatura();
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(701, NULL); END;");
    EXPECT_EQ(dump().toStdString(), antes.toStdString());
    // Undone again, with nothing left to undo: the per-client generation's close runs it on a load
    // list without notes and then closes, so it answers without error and changes nothing.
    host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(701, NULL); END;");
    EXPECT_EQ(dump().toStdString(), antes.toStdString());
    fatura();
    EXPECT_EQ(linhas("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 701 ORDER BY 1"), (QStringList{"501", "502"}));
}

// An authorised NF-e, an MDF-e past entry or a received title stop the undo; nothing changes.
TEST_F(NotaFaturadaDesfazer, UndoIsRefusedForAnAuthorisedNoteAndChangesNothing)
{
    romaneioApto();
    fatura();
    struct Caso {
        const char *prepara, *desfaz, *mensagem;
    } casos[] = {
        {"UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 502)",
         "UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'D'",
         "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"},
        {"UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'A'", "UPDATE NOVRA_FIS.MDFE SET SITUACAO_MDFE = 'D'",
         "Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"},
        {"INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) "
         "SELECT MIN(SEQUENCIAL_TITULO_RECEBER), 10, 10 FROM NOVRA_FIN.TITULO_RECEBER",
         "DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA", "estorne os recebimentos"},
    };
    TF_Nota_Faturada *n = abreNotas(701);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        host(QString::fromUtf8(c.prepara));
        const QString antes = dump();
        if (QByteArray(c.prepara).contains("MDFE") || QByteArray(c.prepara).contains("RECEBIMENTO")) {
            // The MDF-e and the titles are checked for the whole load list.
            try {
                host("BEGIN NOVRA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(701, NULL); END;");
                ADD_FAILURE() << "undone";
            } catch (const EDatabaseError &e) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
            }
        } else {
            vaiPara(n, 502);
            dialogs->expect(IDYES);
            try {
                n->B_DesfazerClick(nullptr);
                ADD_FAILURE() << "undone";
            } catch (const EDatabaseError &e) {
                EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
            }
        }
        EXPECT_EQ(dump().toStdString(), antes.toStdString());
        host(QString::fromUtf8(c.desfaz));
    }
}

// Only printed notes are renumbered and reopened; a generated note of the selection is named.
TEST_F(NotaFaturadaDesfazer, ReleaseForANewPrintTakesOnlyPrintedNotes)
{
    romaneio(702, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QString(), QStringLiteral("SITUACAO"), QStringLiteral("'F'"));
    pedido(7021, 702, QStringLiteral("F"));
    pedido(7022, 702, QStringLiteral("F"));
    pedido(7023, 702, QStringLiteral("F"));
    nota(601, 7021, 702, QStringLiteral("I"), QStringLiteral("D"), 1);
    nota(602, 7022, 702, QStringLiteral("G"), QStringLiteral("D"), 1);
    nota(603, 7023, 702, QStringLiteral("I"), QStringLiteral("D"), 1);
    TF_Nota_Faturada *n = abreNotas(702);
    EXPECT_FALSE(n->SpeedButton1->isHidden());
    vaiPara(n, 602);
    EXPECT_FALSE(n->SpeedButton1->isEnabled());

    // Nothing selected: the box and nothing else.
    vaiPara(n, 601);
    n->DBGrid1->clearSelection();
    EXPECT_THROW(n->SpeedButton1Click(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));

    marca(n, {601, 602, 603});
    dialogs->expect(IDYES);
    n->SpeedButton1->Click();
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_NOTA_SAIDA || ':' || NOTA_SAIDA || ':' || SITUACAO FROM NOVRA_MAT.NOTA_SAIDA ORDER BY 1"),
              (QStringList{"1:500:I", "601:1601:G", "602:602:G", "603:1603:G"}));
    EXPECT_TRUE(textos().contains(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? ")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processo concluído com sucesso!\rNotas não impressas, não liberadas: 602"));

    // A note released again grows by 1000 again; No releases nothing.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 603");
    n->Ativa_Query(702);
    marca(n, {1603});
    dialogs->expect(IDNO);
    n->SpeedButton1->Click();
    EXPECT_EQ(hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 603").toInt(), 1603);
    dialogs->expect(IDYES);
    n->SpeedButton1->Click();
    EXPECT_EQ(hostScalar("SELECT NOTA_SAIDA || SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 603").toString(), QStringLiteral("2603G"));

    // Only unprinted notes selected: they are named and nothing is asked or changed.
    n->Ativa_Query(702);
    marca(n, {602, 1601});
    const QString antes = dump();
    n->SpeedButton1Click(nullptr);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Notas não impressas, não liberadas: 602, 1601"));
    EXPECT_EQ(dump().toStdString(), antes.toStdString());
}

QString pdfTexto(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The delivery order of an agribusiness load list: one group per client with its property,
// carrier, driver and lines, written to PDF through the preview and read back.
TEST_F(NotaFaturadaDesfazer, DeliveryOrderGoesToThePreviewAndToPdfWithItsValues)
{
    for (const char *sql : {
             "UPDATE NOVRA_FIS.EMPRESA SET CIDADE = 'Rio Verde', FONE = '(64) 3621-0000', INSCRICAO_ESTADUAL = '10.123.456-7' WHERE CODIGO_EMPRESA = 2",
             "INSERT INTO NOVRA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE) VALUES (5, 'Fazenda Boa Vista', 'Rodovia GO-174 km 12', 'Montividiu')",
             "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO) VALUES (3, 'Trans Cerrado', 'Av. Goiás 100')",
             "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (8, 8, 'João Motorista', 80)",
             "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF) VALUES (80, 'João Motorista', '123.456.789-09')",
             "INSERT INTO NOVRA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('SC', 'Saco')",
             "UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO = 'Semente de soja', CODIGO_UNIDADE_MEDIDA = 'SC' WHERE SEQUENCIAL_PRODUTO = 1",
         })
        host(QString::fromUtf8(sql));
    empresaDaSessao(2);
    romaneio(703, 2, QStringLiteral("XYZ9K88"), QStringLiteral("GO"), QString(), QStringLiteral("SITUACAO, CODIGO_MOTORISTA, SEQUENCIAL_TRANSPORTADORA"),
             QStringLiteral("'F', 8, 3"));
    pedido(7031, 703, QStringLiteral("F"), 10, 2, 10, QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("5"));
    pedido(7032, 703, QStringLiteral("F"), 10, 2, 11);
    nota(611, 7031, 703, QStringLiteral("I"), QStringLiteral("A"), 1, QStringLiteral("TRUNC(SYSDATE)"), 2, 10);
    nota(612, 7032, 703, QStringLiteral("G"), QStringLiteral("D"), 1, QStringLiteral("TRUNC(SYSDATE)"), 2, 11);
    nota(613, 7032, 703, QStringLiteral("C"), QStringLiteral("C"), 1, QStringLiteral("TRUNC(SYSDATE)"), 2, 11);
    for (int i : {611, 612, 613})
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                            "SEQUENCIAL_ITEM_PEDIDO) VALUES (%1, %2, 1, %3, %4)")
                 .arg(i * 10)
                 .arg(i)
                 .arg(i == 611 ? 1250 : 40)
                 .arg(i == 611 ? 70310 : 70320));
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, SEQUENCIAL_PRODUTO) VALUES (11, 70310, 'LT-77', 1)");
    host("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, SEQUENCIAL_PRODUTO) VALUES (12, 70310, 'LT-77', 1)");

    TF_Nota_Faturada *n = abreNotas(703);
    EXPECT_FALSE(n->b_ordem_entrega->isHidden());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ordem.pdf"));
    modal->expect([&](TForm *) {
        n->RP_Ordem_Carregamento->PrintToPdf(pdf);
        return mrCancel;
    });
    n->b_ordem_entrega->Click();
    EXPECT_EQ(modal->shown, QStringList{QStringLiteral("TF_Preview")});
    const QString texto = pdfTexto(pdf);
    for (const char *esperado : {"Ordem de Entrega", "Agro Teste Ltda", "(64) 3621-0000", "Açougue Teste", "Mercado Teste", "Fazenda Boa Vista",
                                 "Rodovia GO-174 km 12", "Montividiu", "Trans Cerrado", "João Motorista", "123.456.789-09", "XYZ9K88",
                                 "Semente de soja", "Saco", "1.250", "LT-77: 2 cx", "Responsável pela Entrega", "Rio Verde, ",
                                 "Declaro para os devidos"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Responsável pela Entrega")), 2) << "one group per client";
    EXPECT_FALSE(texto.contains(QStringLiteral("613"))) << "a cancelled note is left out";

    // Every note cancelled: the box, no report.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 703");
    EXPECT_THROW(n->b_ordem_entregaClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há ordens de entrega a serem impressas !"));
    EXPECT_EQ(modal->pending(), 0);
}

}  // namespace

namespace {

// In NF-e production a note of a category that issues a document without fiscal validity gets
// that document on screen when it is printed: its titles, products and transport, written to PDF;
// afterwards the note counts as printed.
TEST_F(NotaFaturadaDesfazer, DocumentWithoutFiscalValidityIsShownWhenTheNoteIsPrinted)
{
    for (const char *sql : {
             "UPDATE NOVRA.CONFIG_NOVRA SET CONTROLA_FORMULARIO = 0",
             "UPDATE NOVRA_FIS.EMPRESA SET ENDERECO = 'Rua das Sementes', NUMERO = '45', CEP = '75900000', CIDADE = 'Rio Verde' WHERE CODIGO_EMPRESA = 2",
             "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) VALUES (3, 'Trans Cerrado', '12.345.678/0001-90')",
             "UPDATE NOVRA_VEN.PRODUTO SET DESCRICAO = 'Semente de milho', CODIGO_UNIDADE_MEDIDA = 'SC'",
         })
        host(QString::fromUtf8(sql));
    empresaDaSessao(2);
    romaneio(704, 2, QStringLiteral("XYZ9K88"), QStringLiteral("GO"), QString(), QStringLiteral("SITUACAO"), QStringLiteral("'F'"));
    pedido(7041, 704, QStringLiteral("F"), 10, 2);
    nota(621, 7041, 704, QStringLiteral("G"), QStringLiteral("D"), 1, QStringLiteral("TRUNC(SYSDATE)"), 2);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 1, SEQUENCIAL_TRANSPORTADORA = 3, TIPO_FRETE = 'F', "
         "PESO_LIQUIDO = 1200, PESO_BRUTO = 1212.5, QUANTIDADE_VOLUMES = 20, ESPECIE_VOLUMES = 'SACOS', VALOR_TOTAL = 3456.78 WHERE SEQUENCIAL_NOTA_SAIDA = 621");
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) "
         "VALUES (6211, 621, 1, 20, 1200, 2.8806)");
    host("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
         "VALUES (951, '621-1', TO_DATE('15/01/2027', 'DD/MM/YYYY'), 3456.78, 1)");
    host("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (951, 621, 7041)");

    TF_Nota_Faturada *n = abreNotas(704);
    // In NF-e production (the workspace lists the load list before).
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 1");
    host("INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) VALUES (2, 1)");
    host("UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1");
    n->FormShow();
    marca(n, {621});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
    modal->expect([&](TForm *) {
        n->ppReport_Doc->PrintToPdf(pdf);
        return mrCancel;
    });
    n->b_imprime_nota->Click();
    EXPECT_EQ(modal->shown, QStringList{QStringLiteral("TF_Preview")});
    const QString texto = pdfTexto(pdf);
    for (const char *esperado : {"Agro Teste Ltda", "Rua das Sementes, 45", "CEP 75900000 - Rio Verde - GO", "00000621", "Destinatário",
                                 "Açougue Teste", "Fatura", "621-1", "15/01/2027", "3.456,78", "Dados do Produto", "Semente de milho", "1.200,00",
                                 "2,88", "Valor Total de Produtos", "Trans Cerrado", "12.345.678/0001-90", "SACOS", "1.212,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 621").toString(), QStringLiteral("I"));
}

// With NF-e in production and emitter 1 the authority holds the notes: "&Cancela" points to the
// emitter and changes nothing. Otherwise it writes the audit line and opens the cancellation.
TEST_F(NotaFaturadaDesfazer, CancelLeavesANoteTheAuthorityHoldsToTheEmitterAndAuditsTheOthers)
{
    romaneioApto();
    fatura();
    for (const char *sql : {
             "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 701",  // printed
             "UPDATE NOVRA.CONFIG_NOVRA SET ATIVA_LOG_AUDITORIA = 0",
             "UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_NFE = 1, TIPO_EMISSOR = 1 WHERE CODIGO_EMPRESA = 1",
             "INSERT INTO NOVRA_NFE.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1)",
         })
        host(sql);
    const QString antes = dump();
    TF_Nota_Faturada *n = abreNotas(701);
    vaiPara(n, 502);
    n->b_Cancelar->Click();  // no dialog opens: the scripted runner has none to show
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Novra."));
    EXPECT_EQ(dump().toStdString(), antes.toStdString());

    // In homologation the cancellation opens, after its audit line.
    struct Caso {
        int ambiente, emissor;
    };
    for (const Caso c : {Caso{2, 1}, Caso{1, 2}}) {
        SCOPED_TRACE(c.ambiente * 10 + c.emissor);
        host(QStringLiteral("UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = %1").arg(c.ambiente));
        host(QStringLiteral("UPDATE NOVRA_VEN.PARAMETROS SET TIPO_EMISSOR = %1").arg(c.emissor));
        host("DELETE FROM NOVRA.LOG_NOVRA");
        n->FormShow();
        vaiPara(n, 502);
        modal->expect([](TForm *form) {
            EXPECT_TRUE(qobject_cast<TF_Nota_Fiscal_Cancela *>(form));
            return mrCancel;
        });
        n->b_Cancelar->Click();
        EXPECT_EQ(modal->pending(), 0);
        const QString hoje = hostScalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").toString();
        EXPECT_EQ(linhas("SELECT FORM, ACTION, OBSERVACAO FROM NOVRA.LOG_NOVRA"),
                  QStringList{QStringLiteral("F_Nota_Faturada|update|(Cancelamento) - Nota Saída: 502 - Usuário: %1 - Data: %2").arg(database.user(), hoje)});
    }

    // Emitter 2 in production: once the authority authorised the NF-e (or holds it in processing)
    // the note is the authority's as with emitter 1, and nothing changes here.
    host("UPDATE NOVRA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    for (const char *situacao : {"A", "P"}) {
        SCOPED_TRACE(situacao);
        // The send's outcome, as the document manager's reply writes it.
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = '%1' WHERE ID_NOTA_FISCAL = "
                            "(SELECT ID_NOTA_FISCAL FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 701 AND NOTA_SAIDA = 502)")
                 .arg(QLatin1String(situacao)));
        host("DELETE FROM NOVRA.LOG_NOVRA");
        const QString autorizada = dump();
        n->FormShow();
        vaiPara(n, 502);
        dialogs->shown.clear();
        n->b_Cancelar->Click();
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Novra."));
        EXPECT_EQ(dump().toStdString(), autorizada.toStdString());
    }
}

// Billing by hand: "&Adiciona" opens the note editor on a new row with its defaults and an audit
// line; a note whose order is not on the load list, or whose fiscal seal was printed already, is
// refused; "A&lterar Volumes" edits the notes' volumes and each save leaves its audit line.
TEST_F(NotaFaturadaDesfazer, ManualNotesTheirChecksAndTheVolumes)
{
    romaneioApto();
    fatura();
    romaneio(709, 1, QStringLiteral("XYZ9K88"), QStringLiteral("TO"), QStringLiteral("LAC-9"), QStringLiteral("SITUACAO"), QStringLiteral("'A'"));
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) "
         "VALUES (7091, 7091, 709, 1, 10, 'A')");
    host("UPDATE NOVRA.CONFIG_NOVRA SET FATURAMENTO_MANUAL = 1, ATIVA_LOG_AUDITORIA = 0");
    host("UPDATE NOVRA_VEN.PARAMETROS SET SERIE = '2', UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77' WHERE SEQUENCIAL_NOTA_SAIDA = 1");  // printed
    host("DELETE FROM NOVRA.LOG_NOVRA");
    TF_Nota_Faturada *n = abreNotas(701);
    EXPECT_TRUE(n->b_Adiciona->isVisibleTo(n));
    EXPECT_TRUE(n->b_Adiciona->isEnabled());
    EXPECT_FALSE(n->b_volumes->isVisibleTo(n));  // a meat packer's notes take their volumes from billing
    const double proxima = hostScalar("SELECT MAX(NOTA_SAIDA) + 1 FROM NOVRA_MAT.NOTA_SAIDA WHERE SERIE = '2'").toDouble();
    const QString hoje = hostScalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").toString();
    modal->expect([&](TForm *form) {
        TDataSet *q = n->Q_Nota_Fiscal;
        EXPECT_TRUE(form->objectName() == "F_Faturamento_Nota_Saida") << form->objectName().toStdString();
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        EXPECT_EQ(n->novo_registro, 1);
        EXPECT_GT(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(), 1);
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 701);
        EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), "G");
        EXPECT_EQ(q->FieldByName("ESPECIE")->AsString(), "NF");
        EXPECT_EQ(q->FieldByName("TIPO_FRETE")->AsString(), "C");
        EXPECT_EQ(q->FieldByName("SERIE")->AsString(), "2");
        EXPECT_DOUBLE_EQ(q->FieldByName("NOTA_SAIDA")->AsFloat(), proxima);
        EXPECT_EQ(q->FieldByName("ESPECIE_VOLUMES")->AsString(), "CARNE BOVINA");
        EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime().date(), QDate::currentDate());
        // An order of another load list is refused and the row stays in insert.
        q->FieldByName("SEQUENCIAL_PEDIDO")->SetAsFloat(7091);
        EXPECT_THROW(q->Post(), EAbort);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !"));
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        q->Cancel();
        return mrCancel;
    });
    n->b_Adiciona->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(n->novo_registro, 0);
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = :n", {{"n", proxima}}).toInt(), 0);
    EXPECT_EQ(linhas("SELECT FORM, ACTION, OBSERVACAO FROM NOVRA.LOG_NOVRA"),
              QStringList{QStringLiteral("F_Nota_Faturada|insert|(Inclusão) - Usuário: %1 - Data: %2").arg(database.user(), hoje)});
    // Rows are made only by "&Adiciona".
    EXPECT_THROW(n->Q_Nota_Fiscal->Insert(), EAbort);

    // A seal already printed on another note refuses the change.
    vaiPara(n, 502);
    n->Q_Nota_Fiscal->Edit();
    n->Q_Nota_Fiscal->FieldByName("SELO_FISCAL")->SetAsString("SF-77");
    EXPECT_THROW(n->Q_Nota_Fiscal->Post(), EAbort);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "));
    n->Q_Nota_Fiscal->Cancel();

    // A client who is his own agent, on a composed commission, takes the editor's payment condition.
    host("INSERT INTO NOVRA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (5, 'Composta', 'R')");
    host("UPDATE NOVRA_FIN.CLIENTE SET ID_ENTIDADE = 611 WHERE CODIGO_CLIENTE = 11");
    host("INSERT INTO NOVRA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (40, 611, 5)");
    host("UPDATE NOVRA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 40 WHERE SEQUENCIAL_PEDIDO = 7012");
    ASSERT_NE(F_Faturamento_Nota_Saida, nullptr);
    F_Faturamento_Nota_Saida->Edit3->SetText("14/28");
    vaiPara(n, 502);
    ASSERT_TRUE(n->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull());
    n->Q_Nota_Fiscal->Edit();
    n->Q_Nota_Fiscal->Post();
    EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 1);
    n->Q_Nota_Fiscal->CancelUpdates();
    F_Faturamento_Nota_Saida->Edit3->SetText("0");

    // The volumes, for the other business lines.
    host("UPDATE NOVRA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    host("DELETE FROM NOVRA.LOG_NOVRA");
    n->FormShow();
    EXPECT_TRUE(n->b_volumes->isVisibleTo(n));
    EXPECT_EQ(n->b_volumes->toolTip(), "Alterar volumes da nota");
    vaiPara(n, 502);
    modal->expect([&](TForm *form) {
        auto *v = qobject_cast<TF_Nota_Faturada_Volumes *>(form);
        EXPECT_NE(v, nullptr);
        if (!v)
            return mrCancel;
        n->Q_Nota_Fiscal->FieldByName("QUANTIDADE_VOLUMES")->SetAsFloat(9);
        v->B_Grava->Click();
        return mrOk;
    });
    n->b_volumes->Click();
    EXPECT_EQ(modal->pending(), 0);
    EXPECT_EQ(hostScalar("SELECT QUANTIDADE_VOLUMES FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 502").toInt(), 9);
    const QString valor = hostScalar("SELECT VALOR_TOTAL FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 502").toString();
    const QStringList log = linhas("SELECT FORM, ACTION, OBSERVACAO FROM NOVRA.LOG_NOVRA");
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("F_Nota_Faturada|update|(Gravação) -  Nota Saída: 502 - Valor Total: "))) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" - Usuário: %1 - Data: %2").arg(database.user(), hoje))) << log[0].toStdString() << valor.toStdString();
}

// The fiscal seal's columns of the list: number, digit and series after the bill columns and
// before the dates; the number's column shows, 70 wide with its mask, only for a company that uses
// seals, and the seal is typed in the list and saved on a note not printed yet.
TEST_F(NotaFaturadaDesfazer, TheSealColumnsFollowTheParameterAndTheListSavesThem)
{
    romaneioApto();
    fatura();
    TF_Nota_Faturada *n = abreNotas(701);
    const std::pair<int, const char *> colunas[] = {{10, "SELO_FISCAL_NUMERO|Selo Fiscal"}, {11, "SELO_FISCAL_DIGITO|Díg."},
                                                    {12, "SELO_FISCAL_SERIE|Serie"},         {13, "DATA_EMISSAO|Emissão"},
                                                    {14, "DATA_SAIDA|Saída"}};
    ASSERT_EQ(n->DBGrid1->ColumnCount(), 15);
    for (const auto &[i, esperado] : colunas) {
        const TColumn &c = n->DBGrid1->Columns[size_t(i)];
        EXPECT_EQ(c.FieldName + "|" + c.Title, QString::fromUtf8(esperado)) << i;
    }
    // Without seals: the number's column hidden, the list read-only.
    EXPECT_EQ(n->DBGrid1->Columns[10].Width, 0);
    EXPECT_TRUE(n->DBGrid1->isColumnHidden(10));
    vaiPara(n, 502);
    EXPECT_TRUE(n->DBGrid1->ReadOnly());

    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    n->FormShow();
    EXPECT_EQ(n->DBGrid1->Columns[10].Width, 70);
    EXPECT_FALSE(n->DBGrid1->isColumnHidden(10));
    EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("SELO_FISCAL_NUMERO")->EditMask, QStringLiteral("0000000 0"));
    vaiPara(n, 502);
    ASSERT_EQ(n->Q_Nota_Fiscal->FieldByName("SITUACAO")->AsString(), "G");
    EXPECT_FALSE(n->DBGrid1->ReadOnly());
    for (int c = 0; c < n->DBGrid1->ColumnCount(); ++c)
        EXPECT_EQ(n->DBGrid1->Columns[size_t(c)].ReadOnly, c != 1 && c < 10) << c;
    n->Q_Nota_Fiscal->Edit();
    n->Q_Nota_Fiscal->FieldByName("SELO_FISCAL_NUMERO")->SetAsString("1234567 8");
    n->Q_Nota_Fiscal->FieldByName("SELO_FISCAL_DIGITO")->SetAsString("9");
    n->Q_Nota_Fiscal->FieldByName("SELO_FISCAL_SERIE")->SetAsString("AB");
    n->Q_Nota_Fiscal->Post();
    EXPECT_EQ(linhas("SELECT SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO, SELO_FISCAL_SERIE FROM NOVRA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 502"),
              QStringList{QStringLiteral("1234567 8|9|AB")});

    // A printed note's seal is not typed again.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE NOTA_SAIDA = 502");
    n->FormShow();
    vaiPara(n, 502);
    EXPECT_TRUE(n->DBGrid1->ReadOnly());
}

}  // namespace
