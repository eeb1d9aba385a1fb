// After "Envia" on the load-list tab: the slip route of the authorised notes, the clients'
// shipment files queued by e-mail, the card-sale check and capture; and "Desfazer Faturamento".
#include "EdocFixture.h"
#include "TestSupport.h"
#include "WebhookSimulator.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "edoc/U_eDoc_ArquivoExpedicao.h"
#include "edoc/U_eDoc_RegistroBoletos.h"
#include "module/DataModule_Library.h"
#include "sys/Settings.h"
#include "sys/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A missing file yields a marker with its name instead of empty bytes. An equality check against
// it then fails and shows which golden is absent, and it cannot pass against an attachment that is
// empty too.
QByteArray golden(const QString &nome)
{
    QFile f(testFixturePath(QStringLiteral("edoc/golden/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing golden ") + nome.toUtf8() + '>';
    return f.readAll();
}

// Common ground for the slip, shipment, card and undo suites. Client 10 belongs to entity 600.
// Species 11 is the slip, 13 the trade bill and 12 the card. Accounts 5 and 6 both exist, but only
// the pair species 11 and account 5 is homologated. Tests change single rows of this setup to
// reach the other branches.
class AposEnvio : public EdocFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the statements below need its database. The UPDATE on
        // PEDIDO has no WHERE and reaches only orders that exist by now. Orders made later get
        // species 11 and status 'F' from the INSERT in notaPedido.
        EdocFixture::SetUp();
        ASSERT_TRUE(temp.isValid());
        // Temporary files of the code under test land in a directory that belongs to this one
        // test, so a file left by one case cannot be found by the next.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (600, 'Mercado Central')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (10, 'Mercado Central Ltda', 600)",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (11, 'Boleto', 'CO')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (13, 'Duplicata', 'CA')",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) VALUES (12, 'Cartão', 'CT', 1)",
                 "UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 11, SITUACAO = 'F'",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, TIPO_REMESSA) VALUES (5, '1234', '5', 'SM')",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (6, '9876', '0')",
                 "INSERT INTO NOVRA_FIN.PARAMETROS (CODIGO_EMPRESA, SEQ_CONTA_CORRENTE_DEFAULT) VALUES (1, 5)",
                 "INSERT INTO NOVRA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (11, 5)",
             })
            host(QString::fromUtf8(sql));
    }

    void TearDown() override
    {
        // The base is taken down while TMPDIR still names the test's directory. The old value goes
        // back afterwards, because the environment belongs to the whole process and outlives this
        // object.
        EdocFixture::TearDown();
        qputenv("TMPDIR", tmpdirAnterior);
    }

    // A note of load list 100 whose order `pedido` (created when missing) names the client 10.
    void notaPedido(int id, int numero, const QString &situacao, int pedido, int reentrega = 0)
    {
        // An existing order is reused as it stands, so several notes can share one. In that case
        // `reentrega` no longer changes the order row itself, only whether the control row further
        // down is added.
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt() == 0)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
                                "REENTREGA, SITUACAO) VALUES (%1, 100, 1, 10, 11, %2, 'F')")
                     .arg(pedido)
                     .arg(reentrega));
        // The note has to be there before the two updates that follow. They find it by id, and an
        // UPDATE that matches no row raises no error, so the wrong order would leave the note
        // without its order and client.
        nota(id, numero, situacao);
        host(QStringLiteral("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = %1, CODIGO_CLIENTE = 10 WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(pedido).arg(id));
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 600 WHERE ID_NOTA_FISCAL = %1").arg(id));
        // The control row takes the order's number as its own id, since both %1 markers are filled
        // by the one argument. Order 12 gives the row (12, 12, 100, 'F'), which is a delivery
        // already billed on load list 100.
        if (reentrega)
            host(QStringLiteral("INSERT INTO NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
                                "SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO) VALUES (%1, %1, 100, 'F')")
                     .arg(pedido));
    }

    // Creates a title and ties it to note `nota`. The due date is today plus `id`, so title 1
    // falls due tomorrow and title 2 the day after. A `conta` of 0 is stored as the number 0, not
    // as NULL, and stands for a title without a bank account.
    void titulo(int id, int nota, int especie, int conta, const QString &linha = QString(), const QString &supplier = QString())
    {
        // The values are bound so that an empty line or authorisation code can go in as a real
        // NULL, through a null QVariant. `:id` appears twice and serves as both the key and the
        // offset of the due date.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, "
                            "SEQUENCIAL_CONTA_CORRENTE, LINHA_DIGITAVEL, SUPPLIER_CODIGO_AUTORIZACAO, DATA_VENCIMENTO) "
                            "VALUES (:id, 1, 10, :e, :c, :l, :s, TRUNC(SYSDATE) + :id)"),
             {{"id", id}, {"e", especie}, {"c", conta}, {"l", linha.isEmpty() ? QVariant() : QVariant(linha)}, {"s", supplier.isEmpty() ? QVariant() : QVariant(supplier)}});
        // This row is the link from the title to its note. TITULO_RECEBER is filled above without
        // the note's number.
        host(QStringLiteral("INSERT INTO NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                 .arg(id)
                 .arg(nota));
    }

    // The selection of the given notes, as the workspace hands it to the steps after sending.
    TQuery *selecao(TF_eDoc *f, const QList<int> &ids)
    {
        // Key 1 is emptied first, so the call replaces the earlier selection instead of adding to
        // it. Tests rely on this when they call it again after the code under test has removed a
        // note.
        host("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1");
        for (int id : ids)
            host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(id));
        // An open dataset keeps the rows it has fetched. Closing and opening makes it read the new
        // key 1, along with any status or species the test changed by SQL since. The returned
        // query belongs to the form.
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        return f->Q_NFeSelecionada;
    }

    // Lines are joined with a line feed, so an expectation that contains "\n" also checks that two
    // messages follow each other directly.
    QString log(TF_eDoc *f) { return f->RichProgresso->Lines().join(QLatin1Char('\n')); }
    int conta(const char *sql) { return hostScalar(QString::fromUtf8(sql)).toInt(); }

    // Removed with its contents when the fixture object is destroyed, which is after TearDown has
    // run.
    QTemporaryDir temp;
    // Read while the object is being constructed, and so before SetUp overwrites the variable.
    // Reading it any later would save the test's own directory.
    const QByteArray tmpdirAnterior = qgetenv("TMPDIR");  // the program's own, for the next case
};

// --- Slips ---------------------------------------------------------------------------------------

class Boletos : public AposEnvio {
protected:
    // What the slip form looked like at the moment of generation. Keys 7 and 9 and the global form
    // pointer are cleared before gerarBoletosAposEnvio returns, so they can be checked only
    // through a copy taken inside the hook.
    struct Chamada {
        int operacao;
        double empresa;
        int apenasSeNaoExistir;
        int chave7, chave9;
        // True when the global F_eDocImpressaoBoleto pointed to the very form that was passed to
        // the hook.
        bool formularioGlobal;
    };
    // One entry per generation run, in order. An empty vector means the slip route was not taken.
    std::vector<Chamada> chamadas;
    // Makes the hook throw after it has recorded the call, so a failing run is counted like a good
    // one.
    bool falhar = false;

    // Opens the load-list tab with slip generation replaced by a recorder. The lambda reads
    // `falhar` when it is called, so a test can switch to failure halfway on the same form.
    TF_eDoc *ligado()
    {
        entregaRomaneio();
        TF_eDoc *f = abaRomaneio();
        f->geracaoBoletos = [this](TF_eDocImpressaoBoleto &form, int operacao) {
            // Recorded ahead of the throw. The test of the failing run needs the operation that
            // was chosen even though generation does not finish.
            chamadas.push_back({operacao, form.Empresa, form.EnviaBoletoApenasSeNaoExistir(), clausula(7), clausula(9), F_eDocImpressaoBoleto == &form});
            if (falhar)
                throw Exception(QStringLiteral("Banco fora do ar"));
            return true;
        };
        return f;
    }

    // Stands in for the registration route and counts its calls. Tests keep it on the stack and
    // lend its address to the form, so they set the pointer back to null before it goes out of
    // scope.
    struct Registro : IRegistroBoletos {
        int vezes = 0;
        void incluirBoletosPlugBoleto(TF_eDoc &) override { ++vezes; }
    };
};

// Two ways to have nothing to do on one selection. First the note is still in status 'D', then it
// is authorised but both its order and its title carry species 13. Neither may start a run, write
// a slip line to the log or leave rows under keys 7 and 9.
TEST_F(Boletos, NoAuthorisedOrOnlyTradeBillNotesMakeNoSlipRun)
{
    notaPedido(1, 604, "D", 1);
    TF_eDoc *f = ligado();
    f->gerarBoletosAposEnvio(selecao(f, {1}));
    EXPECT_TRUE(chamadas.empty());
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 13");
    titulo(1, 1, 13, 5);
    // The selection is rebuilt because the status and species were changed by SQL after the first
    // one was opened.
    f->gerarBoletosAposEnvio(selecao(f, {1}));
    EXPECT_TRUE(chamadas.empty());
    EXPECT_FALSE(log(f).contains("Boletos")) << log(f).toStdString();
    EXPECT_EQ(clausula(7), 0);
    EXPECT_EQ(clausula(9), 0);
}

// The remittance type of the title's account picks the route. 'PM' and 'PA' go to registration,
// and 'XX' goes nowhere. The 'SM' that SetUp gives account 5 leads to slip generation, which the
// next test covers.
TEST_F(Boletos, RegistrationAccountsTakeTheRegistrationRouteOnly)
{
    notaPedido(1, 604, "A", 1);
    titulo(1, 1, 11, 5);
    for (const char *tipo : {"PM", "PA"}) {
        // Set before the tab is opened and the selection made, so that both see the type of this
        // pass.
        host(QStringLiteral("UPDATE NOVRA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = '%1' WHERE SEQUENCIAL_CONTA_CORRENTE = 5").arg(tipo));
        TF_eDoc *f = ligado();
        Registro registro;
        f->registroBoletos = &registro;
        f->gerarBoletosAposEnvio(selecao(f, {1}));
        EXPECT_EQ(registro.vezes, 1) << tipo;
        EXPECT_TRUE(chamadas.empty()) << tipo;
        // `registro` dies at the end of this pass. Without the reset the form would keep a
        // dangling pointer.
        f->registroBoletos = nullptr;
    }
    // Another remittance type: neither route.
    host("UPDATE NOVRA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'XX' WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    TF_eDoc *f = ligado();
    Registro registro;
    f->registroBoletos = &registro;
    f->gerarBoletosAposEnvio(selecao(f, {1}));
    EXPECT_EQ(registro.vezes, 0);
    EXPECT_TRUE(chamadas.empty());
    f->registroBoletos = nullptr;
}

// One form goes through a good run and then a failing one. Both must leave the global form pointer
// null and keys 7 and 9 empty, since rows left behind would be counted into the next run.
TEST_F(Boletos, OperationFollowsTheTypeableLineAndKeysAreClearedAfterAFailure)
{
    notaPedido(1, 604, "A", 1);
    notaPedido(2, 605, "A", 2);
    titulo(1, 1, 11, 5);
    titulo(2, 2, 11, 5);
    TF_eDoc *f = ligado();
    f->gerarBoletosAposEnvio(selecao(f, {1, 2}));
    // Two notes make one run, not two. The size is asserted because the lines below index the
    // vector.
    ASSERT_EQ(chamadas.size(), 1u) << log(f).toStdString();
    // Neither title has a typeable line yet, so the slips are sent for the first time.
    EXPECT_EQ(chamadas[0].operacao, int(opEnviar));
    EXPECT_EQ(chamadas[0].empresa, 1);
    EXPECT_EQ(chamadas[0].apenasSeNaoExistir, 1);
    // Both keys hold two rows while the form works: two notes are selected, with one title each.
    EXPECT_EQ(chamadas[0].chave7, 2);
    EXPECT_EQ(chamadas[0].chave9, 2);
    EXPECT_TRUE(chamadas[0].formularioGlobal);
    EXPECT_TRUE(log(f).contains("Iniciando geração e envio dos Boletos...\nGeração dos Boletos Concluída...")) << log(f).toStdString();
    EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
    EXPECT_EQ(clausula(7), 0);
    EXPECT_EQ(clausula(9), 0);

    // The first note has a typeable line already: the slips are sent again.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL = '23790.12345 60000.000003 00000.000000 1 00000000010000' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    // The next run is made to fail, and the log is cleared so that the error found below can come
    // only from that run.
    falhar = true;
    f->RichProgresso->Clear();
    f->gerarBoletosAposEnvio(selecao(f, {1, 2}));
    ASSERT_EQ(chamadas.size(), 2u);
    // Only title 1 has a line and title 2 still has none. A single line in the selection is enough
    // to turn the whole run into a resend.
    EXPECT_EQ(chamadas[1].operacao, int(opReenviar));
    // The exception from the hook does not leave gerarBoletosAposEnvio. Its text ends up in the
    // log, and the cleanup checked below has taken place all the same.
    EXPECT_TRUE(log(f).contains("Banco fora do ar")) << log(f).toStdString();
    EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
    EXPECT_EQ(clausula(7), 0);
    EXPECT_EQ(clausula(9), 0);
}

// Calls the homologation check on its own, so the test fills key 7, where the check finds its
// notes, by hand. The same rows serve every step, and titles are added one at a time to change the
// answer.
TEST_F(Boletos, HomologatedAccounts)
{
    notaPedido(1, 604, "A", 1);
    notaPedido(2, 605, "A", 2);
    TF_eDoc *f = ligado();
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 1)");
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 2)");
    // No title at all.
    EXPECT_FALSE(f->contasBoletoHomologadas());
    // With no title the answer is false, yet no dialog appears. A caller cannot take false to mean
    // that the user has been told why.
    EXPECT_TRUE(dialogs->shown.empty());
    titulo(1, 1, 11, 5);
    // Title 1 has species 11 on account 5, the pair listed in HOMOLOGACAO_BOLETO. Note 2 has no
    // title yet and does not spoil the result.
    EXPECT_TRUE(f->contasBoletoHomologadas());
    // Account 6 is not homologated: one warning, and the walk ends there.
    titulo(2, 2, 11, 6);
    // Note 2 now has two titles on account 6, with species 11 and 12, and neither pair is
    // homologated. One dialog rather than two shows that the check stops at the first.
    titulo(3, 2, 12, 6);
    EXPECT_FALSE(f->contasBoletoHomologadas());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    // The account is shown as number, hyphen and digit, here 9876 and 0, and the species is padded
    // to five places, so 11 reads 00011.
    EXPECT_TRUE(dialogs->shown[0].text.contains("conta 9876-0 da nota 605, espécie de cobrança 00011")) << dialogs->shown[0].text.toStdString();
    // A slip the supplier payment authorised needs no homologation.
    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-1' WHERE SEQUENCIAL_CONTA_CORRENTE = 6");
    // The earlier warning is dropped so that the empty list below speaks for this call alone.
    dialogs->shown.clear();
    EXPECT_TRUE(f->contasBoletoHomologadas());
    EXPECT_TRUE(dialogs->shown.empty());

    // A title without a bank account: the warning says so and names its note.
    notaPedido(3, 606, "A", 3);
    // Account 0 and species 2 match no row of the setup. Notes 1 and 2 pass by now, so the one
    // warning expected has to be about note 606.
    titulo(4, 3, 2, 0);
    host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 3)");
    EXPECT_FALSE(f->contasBoletoHomologadas());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_TRUE(dialogs->shown[0].text.contains("para a conta não informada da nota 606, espécie de cobrança 00002")) << dialogs->shown[0].text.toStdString();
}

// --- Shipment files ------------------------------------------------------------------------------

class Expedicao : public AposEnvio {
protected:
    // Adds what the shipment mail needs on top of the common rows: a product, the active shipping
    // layout 3 in format 'E', the template, the client's opt-in and two addresses. Only the 'FA'
    // address is meant to receive the file. The 'CO' one is there to show that it is left out.
    void SetUp() override
    {
        // Client 10 and entity 600 have to exist before the statements below update the one and
        // give addresses to the other.
        AposEnvio::SetUp();
        // The template writes the order marker as <Numero_Pedido> in the subject and
        // <NUMERO_PEDIDO> in the body. The golden test expects the number in both places, so case
        // must not matter.
        for (const char *sql : {
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 1001, 'Picanha Bovina, Resfriada')",
                 "INSERT INTO NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, ATIVO, EXPEDICAO) VALUES (3, 'Mercado', 'E', 1, 1)",
                 "INSERT INTO NOVRA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) VALUES (7, 'Arquivo Expedição', "
                 "'expedicao@frigorifico.com.br')",
                 "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (70, 7, 'Expedição do pedido <Numero_Pedido>', "
                 "'Segue o arquivo da expedição do pedido <NUMERO_PEDIDO>.')",
                 "UPDATE NOVRA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 70 WHERE CODIGO_EMPRESA = 1",
                 "UPDATE NOVRA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1, ID_LAYOUT_ARQUIVO_EXP_REC = 3 WHERE CODIGO_CLIENTE = 10",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 600, 'FA', 'compras@mercado.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (2, 600, 'CO', 'contas@mercado.com.br')",
             })
            host(QString::fromUtf8(sql));
        // Incremented before use, so the seven fields get orders 1 to 7. These are the positions
        // the columns C1 to C7 repeat in the tests that call the writer directly.
        int ordem = 0;
        // The list type is spelled out because `auto` cannot deduce a type from nested braces.
        for (const auto &[campo, formato] : std::initializer_list<std::pair<const char *, const char *>>{{"TEXTO_FIXO", "EXP"},
                                                                                                            {"NUMERO_NOTA", "000000000"},
                                                                                                            {"DESCRICAO_PRODUTO", "XXXXXXXXXXXX"},
                                                                                                            {"PESO_LIQUIDO", "9999,99"},
                                                                                                            {"DATA_PRODUCAO", "yyyymmdd"},
                                                                                                            {"HORA_EMISSAO", "HH24:MI"},
                                                                                                            {"LOTE", "000000"}})
            campoLayout(campo, formato, ++ordem);
    }

    // The id comes from the sequence, so tests can append fields without clashing with those of
    // SetUp. `ordem` sets the place in the file and also the field number quoted in error
    // messages.
    void campoLayout(const QString &campo, const QString &formato, int ordem, int layout = 3)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) "
                            "VALUES (NOVRA_VEN.SQ_LAYOUT_EXP_REC_CAMPOS.NEXTVAL, :l, :c, :f, :o)"),
             {{"l", layout}, {"c", campo}, {"f", formato}, {"o", ordem}});
    }

    // Note `id` (number `numero`) with three boxes read by the shipping reader, one without weight.
    void notaComCaixas(int id, int numero)
    {
        // The order gets the same number as the note, which is why the mail of note 1 speaks of
        // "pedido 1".
        notaPedido(id, numero, "A", id);
        // A fixed moment keeps the golden files stable. Under the mask HH24:MI it gives 14:30.
        host(QStringLiteral("UPDATE NOVRA_NFE.NOTA_FISCAL SET DATA_EMISSAO = TO_DATE('06/03/2026 14:30:15', 'DD/MM/YYYY HH24:MI:SS') WHERE ID_NOTA_FISCAL = %1")
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (%1, %1, 1)").arg(id));
        int caixa = 0;
        // Each string fills three columns: lot, weight and production date. Lot 77 comes twice,
        // the second weight is NULL, and 1234.56 uses all four whole digits of the mask "9999,99".
        for (const char *valores : {"77, 12.5, TO_DATE('05/03/2026', 'DD/MM/YYYY')", "77, NULL, TO_DATE('05/03/2026', 'DD/MM/YYYY')",
                                    "78, 1234.56, TO_DATE('04/03/2026', 'DD/MM/YYYY')"}) {
            ++caixa;
            // The box id is the note's id times 100 plus the box number, so note 1 gets 101 to 103
            // and note 2 gets 201 to 203. The value list is the last argument, so no later
            // replacement can touch its text.
            host(QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, NUMERO_CAIXA, ID_LOTE, "
                                "PESO, DATA_PRODUCAO) VALUES (%1, %2, %3, %4)")
                     .arg(id * 100 + caixa)
                     .arg(id)
                     .arg(caixa)
                     .arg(QString::fromLatin1(valores)));
        }
    }

    // Where the workspace writes the file: its private folder under the temporary one.
    static QString arquivo(const QString &numero, const QString &ext) { return sys::privateTempPath(QStringLiteral("EXPEDICAO_NF") + numero + ext); }
    int notificacoes() { return conta("SELECT COUNT(*) FROM NOVRA.NOTIFICACAO"); }
    // Counts attachments from 0 in order of their id, so the default is the oldest one.
    QByteArray anexo(int n = 0)
    {
        return hostScalar(QStringLiteral("SELECT ANEXO FROM NOVRA.NOTIFICACAO_ANEXO ORDER BY ID_NOTIFICACAO_ANEXO LIMIT 1 OFFSET %1").arg(n)).toByteArray();
    }
};

// Runs one note through all five formats and compares each attachment byte for byte. 'E' comes
// last, so the mail and log checked after the loop are those of that format.
TEST_F(Expedicao, GoldenFilesOfEveryFormat)
{
    notaComCaixas(1, 604);
    TF_eDoc *f = abaRomaneio();
    for (const char *formato : {"T", "P", "F", "J", "E"}) {
        host(QStringLiteral("UPDATE NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = '%1'").arg(formato));
        // Attachments are deleted before the notifications they hang on. Both tables must be empty
        // for the count of 1 and the first attachment to belong to this pass.
        host("DELETE FROM NOVRA.NOTIFICACAO_ANEXO");
        host("DELETE FROM NOVRA.NOTIFICACAO");
        f->RichProgresso->Clear();
        f->enviarArquivosExpedicao(selecao(f, {1}));
        const QString ext = expedicao::extensaoFormato(QString::fromLatin1(formato));
        EXPECT_EQ(notificacoes(), 1) << formato << log(f).toStdString();
        const QByteArray bytes = anexo();
        // The golden name is built from format and extension, for example expedicao_E.csv. A
        // mismatch prints the actual bytes, which helps when a format is changed on purpose.
        EXPECT_EQ(bytes, golden(QStringLiteral("expedicao_%1%2").arg(QString::fromLatin1(formato), ext))) << formato << "\n" << bytes.toStdString();
        EXPECT_EQ(hostScalar("SELECT NOME_ARQUIVO FROM NOVRA.NOTIFICACAO_ANEXO").toString(), "EXPEDICAO_NF604" + ext);
        // Once its bytes are in the attachment the file on disk must be gone.
        EXPECT_FALSE(QFile::exists(arquivo("604", ext))) << formato;
        EXPECT_TRUE(log(f).endsWith("Envio de email com o Layout da Expedição finalizado.")) << log(f).toStdString();
    }
    // The queued e-mail: process 7, the billing address only, the template with the order number.
    EXPECT_EQ(hostScalar("SELECT ID_PROCESSO_NOTIFICACAO || '|' || REMETENTE || '|' || DESTINATARIO || '|' || ASSUNTO || '|' || MENSAGEM || '|' || "
                         "TABELA || '|' || CHAVE || '|' || CODIGO_EMPRESA || '|' || ENVIADO FROM NOVRA.NOTIFICACAO")
                  .toString(),
              "7|expedicao@frigorifico.com.br|compras@mercado.com.br|Expedição do pedido 1|Segue o arquivo da expedição do pedido 1.|"
              "NOVRA_NFE.NOTA_FISCAL|1|1|0");
    // The log is cleared in each pass, so this counts the opening line of the last run only.
    EXPECT_EQ(log(f).count("Configurando Layout Da Expedição para envio de email..."), 1);
}

// Compares two ways to the same bytes: the whole mailing run, and a direct call of the writer with
// a hand-made statement and field list. It shows that the run adds nothing to the writer's output
// and drops nothing from it.
TEST_F(Expedicao, WriterFileEqualsTheAttachment)
{
    notaComCaixas(1, 604);
    TF_eDoc *f = abaRomaneio();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    ASSERT_EQ(notificacoes(), 1);
    // The same rows written by the writer alone.
    TQuery dados(nullptr);
    // This query has no form behind it, so the test names the database itself.
    dados.SetDatabaseName(QStringLiteral("Data_Base"));
    dados.SQL.SetText("SELECT TMP.TEXTO_FIXO C1, TMP.NUMERO_NOTA C2, TMP.DESCRICAO_PRODUTO C3, TMP.PESO_LIQUIDO C4, TMP.DATA_PRODUCAO C5, "
                      "TMP.HORA_EMISSAO C6, TMP.LOTE C7 FROM (SELECT * FROM NOVRA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE ID_NOTA_FISCAL = 1) TMP");
    dados.Open();
    // Column name, label and mask, in the order of C1 to C7 above. The two lists belong together:
    // if one is reordered alone, a value is written under another field's mask.
    const QList<expedicao::Campo> campos{{"TEXTO_FIXO", "Texto Fixo", "EXP"},           {"NUMERO_NOTA", "Numero Nota", "000000000"},
                                         {"DESCRICAO_PRODUTO", "Descricao Produto", "XXXXXXXXXXXX"}, {"PESO_LIQUIDO", "Peso Liquido", "9999,99"},
                                         {"DATA_PRODUCAO", "Data Producao", "yyyymmdd"}, {"HORA_EMISSAO", "Hora Emissao", "HH24:MI"},
                                         {"LOTE", "Lote", "000000"}};
    // Written outside the folder the run uses, so the comparison cannot pick up a file of the run.
    const QString caminho = QDir(temp.path()).filePath("direto.csv");
    ASSERT_TRUE(expedicao::gravarArquivo(&dados, campos, "E", caminho, nullptr));
    QFile lido(caminho);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), anexo());
}

// A value already written in its column is written again as it was the first time: the lines of
// the file of all boxes are the lines of the files of one box each (a repeated lot, date and weight,
// a null weight, each format).
TEST_F(Expedicao, RepeatedValuesAreWrittenAsInAFileOfTheirOwn)
{
    notaComCaixas(1, 604);
    // With these two there are five boxes. Lots run 77, 77, 78, 78, 77, weights 12.5, NULL,
    // 1234.56, NULL, 12.5 and dates 5, 5, 4, 5, 4 March. Values thus repeat at once and also
    // return after a different one, so remembering a wrong earlier value would show.
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, NUMERO_CAIXA, ID_LOTE, PESO, DATA_PRODUCAO) "
         "VALUES (104, 1, 4, 78, NULL, TO_DATE('05/03/2026', 'DD/MM/YYYY')), (105, 1, 5, 77, 12.5, TO_DATE('04/03/2026', 'DD/MM/YYYY'))");
    const QList<expedicao::Campo> campos{{"TEXTO_FIXO", "Texto Fixo", "EXP"},           {"NUMERO_NOTA", "Numero Nota", "000000000"},
                                         {"DESCRICAO_PRODUTO", "Descricao Produto", "XXXXXXXXXXXX"}, {"PESO_LIQUIDO", "Peso Liquido", "9999,99"},
                                         {"DATA_PRODUCAO", "Data Producao", "yyyymmdd"}, {"HORA_EMISSAO", "Hora Emissao", "HH24:MI"},
                                         {"LOTE", "Lote", "000000"}};
    // Writes the rows chosen by `filtro` and returns the file's lines. An empty filter takes all
    // boxes. The order by box number makes the full file comparable with the single-box files put
    // together.
    auto linhas = [&](const QString &formato, const QString &filtro) {
        TQuery dados(nullptr);
        dados.SetDatabaseName(QStringLiteral("Data_Base"));
        dados.SQL.SetText("SELECT TMP.TEXTO_FIXO C1, TMP.NUMERO_NOTA C2, TMP.DESCRICAO_PRODUTO C3, TMP.PESO_LIQUIDO C4, TMP.DATA_PRODUCAO C5, "
                          "TMP.HORA_EMISSAO C6, TMP.LOTE C7 FROM (SELECT * FROM NOVRA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC WHERE ID_NOTA_FISCAL = 1" +
                          filtro + ") TMP ORDER BY TMP.NUMERO_CAIXA");
        dados.Open();
        const QString caminho = QDir(temp.path()).filePath("linhas.txt");
        EXPECT_TRUE(expedicao::gravarArquivo(&dados, campos, formato, caminho, nullptr));
        QFile lido(caminho);
        EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
        QList<QByteArray> l = lido.readAll().split('\n');
        // Format 'E' starts with a line of column names. If it stayed, the full file would have 6
        // lines and the five single files 10 together.
        if (formato == QLatin1String("E"))
            l.removeFirst();  // the names
        // Splitting after the last line feed leaves an empty piece, which is no line of data.
        l.removeAll(QByteArray());
        return l;
    };
    // Format 'J' is not compared line by line here. The golden test checks it as a whole.
    for (const char *formato : {"T", "P", "F", "E"}) {
        const QList<QByteArray> todas = linhas(QString::fromLatin1(formato), QString());
        QList<QByteArray> uma_a_uma;
        // Boxes are appended in the order the lambda sorts by, so the two lists can be compared
        // directly.
        for (int caixa = 1; caixa <= 5; ++caixa)
            uma_a_uma << linhas(QString::fromLatin1(formato), QStringLiteral(" AND NUMERO_CAIXA = %1").arg(caixa));
        // Five boxes must give five lines. Without this check two empty lists would count as
        // equal.
        ASSERT_EQ(todas.size(), 5) << formato;
        EXPECT_EQ(todas, uma_a_uma) << formato;
    }
}

TEST_F(Expedicao, OnlyColumnsOfTheAvailableFieldsReachTheStatement)
{
    notaComCaixas(1, 604);
    // An available field with SQL after it (within the column's 30 characters) is no field.
    campoLayout("LOTE FROM NOVRA_FIN.CLIENTE--", "X", 8);
    // ID_NOTA_FISCAL is a real column of the data view, as the WHERE of the tests above shows, but
    // it is not offered as a layout field. Being a valid column name is therefore not enough.
    campoLayout("ID_NOTA_FISCAL", "X", 9);
    TF_eDoc *f = abaRomaneio();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    ASSERT_EQ(notificacoes(), 1) << log(f).toStdString();
    // The same golden as without the two extra rows. They are dropped silently and the file is
    // still made, unlike a bad name that the view of available fields lists itself.
    EXPECT_EQ(anexo(), golden("expedicao_E.csv"));
}

// Each case breaks one piece of a working configuration, expects its message with nothing queued
// and no file left, and then repairs it. The messages give the client by its entity number 600,
// not by its code 10.
TEST_F(Expedicao, RefusalsAndMissingConfiguration)
{
    notaComCaixas(1, 604);
    TF_eDoc *f = abaRomaneio();
    struct Caso {
        // SQL that breaks the setup, SQL that repairs it, and the text the log must contain.
        const char *preparo, *desfaz, *linha;
    };
    // The repair of the last case names address 1, because address 2 was 'CO' from the start and
    // must stay so. The count of two in the template step below depends on it.
    for (const Caso &c : {Caso{"UPDATE NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 0", "UPDATE NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC SET ATIVO = 1",
                               "Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do Cliente 600 não está Ativo."},
                          Caso{"UPDATE NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC SET EXPEDICAO = 0", "UPDATE NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC SET EXPEDICAO = 1",
                               "Arquivo Expedição não enviado porque o Layout 3 parametrizado nas Preferências do Cliente 600 não é do tipo Expedição."},
                          Caso{"UPDATE NOVRA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'CO'", "UPDATE NOVRA_VEN.ENTIDADE_EMAIL SET TIPO_MAIL = 'FA' WHERE ID_ENTIDADE_EMAIL = 1",
                               "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento 604!"}}) {
        host(QString::fromUtf8(c.preparo));
        f->RichProgresso->Clear();
        f->enviarArquivosExpedicao(selecao(f, {1}));
        EXPECT_TRUE(log(f).contains(QString::fromUtf8(c.linha))) << c.linha << "\n" << log(f).toStdString();
        EXPECT_FALSE(log(f).contains("finalizado"));
        EXPECT_EQ(notificacoes(), 0) << c.linha;
        EXPECT_FALSE(QFile::exists(arquivo("604", ".csv")));
        // Put back before the next case, otherwise two faults would be active and the first one
        // found would hide the other.
        host(QString::fromUtf8(c.desfaz));
    }

    // No template: one red line per addressee, nothing queued.
    host("INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (3, 600, 'FA', 'gerencia@mercado.com.br')");
    host("UPDATE NOVRA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL");
    f->RichProgresso->Clear();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    // Two lines because two 'FA' addresses exist now: number 1 from SetUp and number 3 added
    // above.
    EXPECT_EQ(log(f).count("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado!"), 2) << log(f).toStdString();
    EXPECT_FALSE(log(f).contains("finalizado"));
    EXPECT_EQ(notificacoes(), 0);
}

// The same two notes run in both orders. Note 1 has boxes and note 2 has none, and the closing
// line appears only when the note with data comes last.
TEST_F(Expedicao, ClosingLineOnlyWhenTheLastNoteProducedAFile)
{
    notaComCaixas(1, 604);
    notaPedido(2, 605, "A", 2);  // no boxes read
    TF_eDoc *f = abaRomaneio();
    f->enviarArquivosExpedicao(selecao(f, {1, 2}));
    EXPECT_EQ(notificacoes(), 1);
    EXPECT_TRUE(log(f).contains("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora"));
    // Note 1 was queued, as the count shows, yet there is no closing line, since the last note
    // made no file.
    EXPECT_FALSE(log(f).contains("finalizado")) << log(f).toStdString();
    // The note with data last: the run ends with the closing line.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET DATA_CRIACAO = SYSDATE - 1 WHERE ID_NOTA_FISCAL = 2");
    f->RichProgresso->Clear();
    f->enviarArquivosExpedicao(selecao(f, {1, 2}));
    // Nothing was deleted between the runs, so this is one notification from each.
    EXPECT_EQ(notificacoes(), 2);
    EXPECT_TRUE(log(f).endsWith("Envio de email com o Layout da Expedição finalizado.")) << log(f).toStdString();
    // Parameters are loaded once per run, although two notes are handled.
    EXPECT_EQ(log(f).count("Carregando parâmetros..."), 1);
}

// The notification row goes in with an attachment that cannot be stored. Neither may remain,
// because a mail without its file would still be queued for sending.
TEST_F(Expedicao, NotificationAndAttachmentGoInTogether)
{
    notaComCaixas(1, 604);
    // With the attachment table gone, saving the notification fails at its second half.
    database.administer({QStringLiteral("DROP TABLE NOVRA.NOTIFICACAO_ANEXO")});
    TF_eDoc *f = abaRomaneio();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    EXPECT_TRUE(log(f).contains("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ")) << log(f).toStdString();
    EXPECT_EQ(notificacoes(), 0);
    // The error was caught and logged, so the rollback must already have happened. An open
    // transaction would swallow the work that follows on this connection.
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

// The product description is third in the layout, hence "campo 3". The text also gives the field's
// label, so the user can find it in the layout screen.
TEST_F(Expedicao, AFieldThatCannotBeFormattedIsNamedInTheMessage)
{
    notaComCaixas(1, 604);
    // A text column under a number mask.
    host("UPDATE NOVRA_VEN.LAYOUT_EXP_REC_CAMPOS SET FORMATO = '0000' WHERE CAMPO = 'DESCRICAO_PRODUTO'");
    TF_eDoc *f = abaRomaneio();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    EXPECT_TRUE(log(f).contains("o Layout configurado possui o campo 3 - Descricao Produto com problema de formato. Por favor, verifique o Cadastro de "
                                "Layout de Arquivo Expedição/Recepção! "))
        << log(f).toStdString();
    EXPECT_EQ(notificacoes(), 0);
    EXPECT_FALSE(QFile::exists(arquivo("604", ".csv")));

    // The fixed-width writer stops at that field of the first box: what it wrote before stays in
    // the temporary folder, the fixed text "EXP" and the note's number under "000000000".
    host("UPDATE NOVRA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = 'F'");
    // Clears the first run's message, which has the same wording and would satisfy the next check
    // by itself.
    f->RichProgresso->Clear();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    EXPECT_TRUE(log(f).contains("possui o campo 3 - Descricao Produto com problema de formato.")) << log(f).toStdString();
    EXPECT_EQ(notificacoes(), 0);
    QFile parcial(arquivo("604", ".txt"));
    ASSERT_TRUE(parcial.open(QIODevice::ReadOnly));
    EXPECT_EQ(parcial.readAll(), QByteArray("EXP000000604"));
}

// A field the available-fields view lists under a name that is no plain column is never put into
// the statement, nor left out of the file: the file is not made and the field is named.
TEST_F(Expedicao, AFieldThatIsNoColumnStopsTheFileAndIsNamed)
{
    notaComCaixas(1, 604);
    // The replaced view now offers the text with SQL in it as an available field. In the earlier
    // test such a name was unknown to the view and was skipped. Here the view vouches for it, so a
    // second check has to stop it.
    database.administer({QStringLiteral("DROP VIEW NOVRA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP"),
                         QStringLiteral("CREATE VIEW NOVRA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP AS "
                                        "SELECT 'TEXTO_FIXO' CAMPO, 'Texto Fixo' DESCRICAO, 1 PERMITE_EDICAO FROM DUAL "
                                        "UNION ALL SELECT 'NUMERO_NOTA', 'Numero Nota', 0 FROM DUAL "
                                        "UNION ALL SELECT 'LOTE FROM NOVRA_FIN.CLIENTE--', 'Lote do Cliente', 0 FROM DUAL")});
    // The seven standard fields are removed so that the odd one is number 3, the number the
    // message must quote.
    host("DELETE FROM NOVRA_VEN.LAYOUT_EXP_REC_CAMPOS");
    campoLayout("TEXTO_FIXO", "EXP", 1);
    campoLayout("NUMERO_NOTA", "000000000", 2);
    campoLayout("LOTE FROM NOVRA_FIN.CLIENTE--", "X", 3);
    TF_eDoc *f = abaRomaneio();
    f->enviarArquivosExpedicao(selecao(f, {1}));
    // The message uses the description from the view, not the raw name.
    EXPECT_TRUE(log(f).contains("o Layout configurado possui o campo 3 - Lote do Cliente com problema de formato.")) << log(f).toStdString();
    EXPECT_EQ(notificacoes(), 0);
    EXPECT_FALSE(QFile::exists(arquivo("604", ".csv")));
}

// --- Card sales ----------------------------------------------------------------------------------

class Cartao : public AposEnvio {
protected:
    // Each entry is the operation, a colon and the order number, in the order of the calls.
    QStringList chamadas;
    // "OK" means success. Any other text is a refusal, and it is shown to the user as it is.
    QString resposta = QStringLiteral("OK");

    // Replaces the checkout by a recorder that answers with `resposta`. The member is read at the
    // time of the call, so a test can set the answer after opening the tab.
    TF_eDoc *ligado()
    {
        TF_eDoc *f = abaRomaneio();
        f->checkoutCartao = [this](const QString &op, const QString &pedido) {
            chamadas << op + ":" + pedido;
            return resposta;
        };
        return f;
    }

    // `vigencia` is put into the statement as SQL text, since it is an expression such as SYSDATE
    // - 1 that the database must evaluate. Amount and status are bound.
    void historico(int pedido, int status, double valor, const QString &vigencia)
    {
        host(QStringLiteral("INSERT INTO NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, "
                            "VIGENCIA_AUTORIZACAO, VALOR, STATUS) VALUES (NOVRA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :p, 'F', SYSDATE, %1, :v, :s)")
                 .arg(vigencia),
             {{"p", pedido}, {"v", valor}, {"s", status}});
    }
};

// The note is worth 100,00. An authorisation of 100.00 passes and 99.99 does not, so the limit is
// inclusive. Statuses 7 and 2 pass and 3 is refused. The last case has a good history but a
// refusing checkout, which is enough to stop the note.
TEST_F(Cartao, PreAuthorisationCheckBeforeTheBatch)
{
    struct Caso {
        int status;
        double valor;
        const char *vigencia;
        const char *resposta;
        const char *mensagem;  // null: the note passes
    };
    const Caso casos[] = {
        {7, 100.00, "SYSDATE + 1", "OK", nullptr},
        {2, 150.00, "SYSDATE + 1", "OK", nullptr},
        {7, 99.99, "SYSDATE + 1", "OK", "O Valor da Nota Fiscal (100,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito (99,99)"},
        {2, 100.00, "SYSDATE - 1", "OK", "A Pré Autorização do Cartão de Crédito do Pedido 1 expirou!"},
        {3, 100.00, "SYSDATE + 1", "OK", "A Pré Autorização do Cartão de Crédito do Pedido 1 está com status (Negado)"},
        {7, 100.00, "SYSDATE + 1", "Pedido não foi encontrado, Verifique.", "Pedido não foi encontrado, Verifique."},
    };
    notaPedido(1, 604, "D", 1);
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 12 WHERE SEQUENCIAL_PEDIDO = 1");
    for (const Caso &c : casos) {
        host("DELETE FROM NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO");
        historico(1, 1, 500, "SYSDATE + 5");  // an older row: the newest one decides
        // Runs before the second row is inserted, so it moves only the first one back. Otherwise
        // both would carry the current time and neither would clearly be the newest.
        host("UPDATE NOVRA_VEN.HISTORICO_TRANSACAO_CARTAO SET DATA = SYSDATE - 2");
        historico(1, c.status, c.valor, QString::fromLatin1(c.vigencia));
        TF_eDoc *f = ligado();
        resposta = QString::fromUtf8(c.resposta);
        chamadas.clear();
        f->RichProgresso->Clear();
        // Refilled for every case, because a refused note has been taken out of key 1 by the case
        // before.
        selecao(f, {1});
        f->consultarVendasCartao();
        EXPECT_EQ(chamadas, QStringList{"ConsultarPagamento:1"});
        EXPECT_TRUE(log(f).startsWith("Integração Vendas Cartão - Consultando Pagamento ...NFE 604"));
        // The check leaves the note's status alone whatever the outcome. It decides only whether
        // the note stays in the batch.
        EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), "D");
        if (c.mensagem) {
            EXPECT_TRUE(log(f).contains(QString::fromUtf8(c.mensagem))) << c.mensagem << "\n" << log(f).toStdString();
            // A refused note is removed from the selection, and that is what keeps it out of the
            // batch.
            EXPECT_EQ(clausula(1), 0) << c.mensagem;
        } else {
            // A note that passes adds nothing after the opening line.
            EXPECT_EQ(f->RichProgresso->Lines().size(), 1) << log(f).toStdString();
            EXPECT_EQ(clausula(1), 1);
        }
    }
}

// Capture runs after authorisation, so a refusal cannot take the note out of a batch any more. It
// moves the note to 'P' and the walk goes on with the next one. Note 1 has the slip species and
// must cause no call.
TEST_F(Cartao, OtherSpeciesUntouchedAndAFailedCapturePutsTheNoteInProcessing)
{
    notaPedido(1, 604, "A", 1);  // slip species
    notaPedido(2, 605, "A", 2);
    notaPedido(3, 606, "A", 3);
    host("UPDATE NOVRA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 12 WHERE SEQUENCIAL_PEDIDO IN (2, 3)");
    TF_eDoc *f = ligado();
    selecao(f, {1, 2, 3});
    int vez = 0;
    // Takes the place of the hook set by ligado. The first call is refused and later ones succeed,
    // which makes order 2 fail and order 3 pass.
    f->checkoutCartao = [&](const QString &op, const QString &pedido) {
        chamadas << op + ":" + pedido;
        return ++vez == 1 ? QStringLiteral("Transação não autorizada pela Cielo") : QStringLiteral("OK");
    };
    f->capturarVendasCartao();
    EXPECT_EQ(chamadas, (QStringList{"CapturarTransacao:2", "CapturarTransacao:3"}));
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2").toString(), "P");
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 3").toString(), "A");
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), "A");
    // The lines of note 606 directly follow the refusal of note 605, so the failure did not end
    // the run.
    EXPECT_TRUE(log(f).contains("Transação não autorizada pela Cielo\nIntegração Vendas Cartão - Atualizando valor da transação ...NFE 606\n"
                                "Integração Vendas Cartão - Transação OK"))
        << log(f).toStdString();
    // Before the batch the slip note is not looked at either.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
    chamadas.clear();
    selecao(f, {1});
    f->consultarVendasCartao();
    EXPECT_TRUE(chamadas.isEmpty());
    // Not being checked differs from being refused: the slip note keeps its place in key 1.
    EXPECT_EQ(clausula(1), 1);
}

// --- Undo billing --------------------------------------------------------------------------------

class Desfazer : public AposEnvio {
protected:
    TF_eDoc *aba()
    {
        entregaRomaneio();
        return abaRomaneio();
    }

    // Ticks or clears a note in the grid's dataset as a user would. The tests rely on notes in 'D'
    // being ticked when the tab opens and authorised ones not, so they call this only to depart
    // from that.
    void marca(TF_eDoc *f, int id, int sel)
    {
        // If the note is not found the helper returns here, before it could edit whatever row the
        // cursor is on.
        ASSERT_TRUE(f->Q_Romaneio->Locate("ID_NOTA_FISCAL", id));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SEL")->SetAsInteger(sel);
        f->Q_Romaneio->Post();
    }

    bool existe(int id) { return hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(id)).toInt() == 1; }
};

// Undoing means two things here. A note in 'D' is deleted and its order goes back to 'A'. An
// authorised note of a re-delivery stays, and only its delivery record is reopened.
TEST_F(Desfazer, EntryAndAuthorisedRedeliveryNotesAreUndone)
{
    notaPedido(1, 604, "D", 1);
    notaPedido(2, 605, "A", 2, 1);  // re-delivered order, its note authorised
    TF_eDoc *f = aba();
    marca(f, 2, 1);
    // The answer has to be queued before the click, which asks for confirmation.
    dialogs->expect(IDYES);
    f->btnDesfazerClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), "Processamento Concluído!");
    EXPECT_FALSE(existe(1));
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").toString(), "A");
    // The authorised note stays; the re-delivery on this load list is open again.
    EXPECT_TRUE(existe(2));
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2").toString(), "A");
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS WHERE SEQUENCIAL_PEDIDO = 2").toString(), "A");
    EXPECT_TRUE(f->btnDesfazer->isEnabled());
}

// The note is authorised like note 2 of the test above, but its order is no re-delivery, so it is
// refused. Both refusals show a message, end in EAbort and leave the note in place.
TEST_F(Desfazer, RefusedSelections)
{
    notaPedido(1, 604, "A", 1);
    TF_eDoc *f = aba();
    marca(f, 1, 1);
    EXPECT_THROW(f->btnDesfazerClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
    marca(f, 1, 0);
    EXPECT_THROW(f->btnDesfazerClick(nullptr), EAbort);
    EXPECT_EQ(dialogs->lastText(), "Selecione uma nota para prosseguir!");
    EXPECT_TRUE(existe(1));
}

// Both orders are re-deliveries. With one unticked a second question appears, and answering No
// must change nothing.
TEST_F(Desfazer, RedeliveryQuestionOnlyWhenNotAllAreTicked)
{
    notaPedido(1, 604, "D", 11, 1);
    notaPedido(2, 605, "D", 12, 1);
    TF_eDoc *f = aba();
    marca(f, 2, 0);
    // Yes confirms the undo and No answers the question about the re-delivery left out.
    dialogs->expect(IDYES);
    dialogs->expect(IDNO);
    f->btnDesfazerClick(nullptr);
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->lastText(), "Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS WHERE SITUACAO = 'F'"), 2);
    dialogs->shown.clear();
    marca(f, 2, 1);
    dialogs->expect(IDYES);
    f->btnDesfazerClick(nullptr);
    // Again two dialogs, but now they are the confirmation and the closing message. The question
    // is not asked when all are ticked.
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->lastText(), "Processamento Concluído!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_PEDIDO_ENTREGAS WHERE SITUACAO = 'F'"), 0);
}

// Undoing note 1 deletes its row and recalculates what is left of the entry item for the others.
// Note 2 is undone in the same click, but as a re-delivery it keeps its row.
TEST_F(Desfazer, RetainedIcmsStUnitsGoBackExceptOnRedelivery)
{
    notaPedido(1, 604, "D", 1);
    notaPedido(2, 605, "D", 2, 1);
    // The last two values of each control row are units used and units available. Note 1 used 30,
    // note 9 used 30 and note 2 used 10 of the 100 entered.
    for (const char *sql : {
             "INSERT INTO NOVRA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 900, 55, 100)",
             // Note 1 and note 9 (billed elsewhere) consumed the entry item; note 2 (re-delivery) too.
             "INSERT INTO NOVRA_VEN.CONTROLE_ICMSST_RETIDO VALUES (1, 1, 900, 55, 30, 40)",
             "INSERT INTO NOVRA_VEN.CONTROLE_ICMSST_RETIDO VALUES (2, 9, 900, 55, 30, 40)",
             "INSERT INTO NOVRA_VEN.CONTROLE_ICMSST_RETIDO VALUES (3, 2, 900, 55, 10, 40)",
         })
        host(QString::fromUtf8(sql));
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    f->btnDesfazerClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), "Processamento Concluído!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 1"), 0);
    // 100 entered, 30 + 10 used by the notes still billed.
    EXPECT_EQ(hostScalar("SELECT UNIDADES_DISPONIVEIS FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 2").toDouble(), 60);
    EXPECT_EQ(hostScalar("SELECT UNIDADES_UTILIZADAS || '/' || UNIDADES_DISPONIVEIS FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 3")
                  .toString(),
              "10/40");
}

// Rows 1, 3, 4 and 5 are ticked and 4 fails. Notes 1 and 3 stay undone, so every row is committed
// on its own, and note 5 is never reached.
TEST_F(Desfazer, AFailureOnTheThirdTickedRowKeepsTheFirstTwoUndone)
{
    for (int i = 1; i <= 5; ++i)
        notaPedido(i, 603 + i, "D", i);
    // Note 4 has a received title: the database refuses its undo.
    titulo(40, 4, 11, 5);
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (40, 1, 1)");
    host("INSERT INTO NOVRA_VEN.CONTROLE_ICMSST_RETIDO VALUES (1, 4, 900, 55, 30, 40)");
    TF_eDoc *f = aba();
    marca(f, 2, 0);  // skipped
    dialogs->expect(IDYES);
    // The error goes up to the caller. The checks below look at the state it leaves behind.
    EXPECT_THROW(f->btnDesfazerClick(nullptr), std::exception);
    EXPECT_FALSE(existe(1));
    EXPECT_TRUE(existe(2));
    EXPECT_FALSE(existe(3));
    EXPECT_TRUE(existe(4));
    EXPECT_TRUE(existe(5));
    // The control row of note 4 is still there, so nothing of its failed undo was kept.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.CONTROLE_ICMSST_RETIDO"), 1);
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
    // Buttons must be usable again after an error too, or the user could not retry.
    EXPECT_TRUE(f->btnDesfazer->isEnabled());
    EXPECT_TRUE(f->btnDocumentos->isEnabled());
}

// The load list's orders draw boxes from an entry account: undoing its billing tells the webhook.
class DesfazerWebhook : public Desfazer {
protected:
    void SetUp() override
    {
        // The rows below extend the common setup, so it has to be complete first.
        Desfazer::SetUp();
        // The value is the same name that the INTEGRACAO_API row below carries. The two must stay
        // equal.
        sys::setSetting("integracao/basic_sem_tls", "BrelvanaWebhooks");
        // Item 11 of order 1 sells product 1 but draws on entry account 500, which belongs to
        // product 2, and has one box of weight 10. The last two rows point the webhook at the
        // simulator. QString is used because its address is known only at run time.
        for (const QString &sql : {
                 QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (100, 1)"),
                 QStringLiteral("INSERT INTO NOVRA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (1, '00')"),
                 QStringLiteral("INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, ID_TIPO_ITEM_EFD) VALUES (1, 501, 1)"),
                 QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (1, 1001, 'Picanha', 1)"),
                 QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_MATERIAL) VALUES (2, 2002, 'Traseiro', 1)"),
                 QStringLiteral("INSERT INTO NOVRA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (500, 2)"),
                 QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA) "
                                "VALUES (11, 1, 1, 500)"),
                 QStringLiteral("INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO) VALUES (1, 11, 1, 10)"),
                 QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'BrelvanaWebhooks', '%1')").arg(sim.url()),
                 QStringLiteral("INSERT INTO NOVRA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
                                "VALUES (1, 1, 'Reclassificacao', 'api/v1/reclassificacao')"),
             })
            host(sql);
    }

    void TearDown() override
    {
        // The setting is not part of this object and would reach later tests if it were left.
        sys::setSetting("integracao/basic_sem_tls", QVariant());
        Desfazer::TearDown();
    }

    // A member is constructed before SetUp runs, so its address is ready for the INSERT there.
    WebhookSimulator sim;
};

TEST_F(DesfazerWebhook, PostedOncePerUndoneRowAfterItsCommit)
{
    notaPedido(1, 604, "D", 1);
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    f->btnDesfazerClick(nullptr);
    EXPECT_EQ(dialogs->lastText(), "Processamento Concluído!");
    EXPECT_FALSE(existe(1));
    // Asserted because front() on an empty list is undefined.
    ASSERT_EQ(sim.count(), 1);
    EXPECT_EQ(sim.received().front().json().value("documento").toString(), "Reclassificacao");
}

// The post comes after the row's commit, so its failure cannot bring note 1 back. It does stop the
// walk before note 2.
TEST_F(DesfazerWebhook, AFailedPostEndsTheWalkAndTheUndoneRowStaysUndone)
{
    notaPedido(1, 604, "D", 1);
    notaPedido(2, 605, "D", 2);
    sim.answerWith(500, R"({"status":"ERRO","mensagem":"recusado pelo destino"})");
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    try {
        f->btnDesfazerClick(nullptr);
        // Reached only if the click returns normally. Without it a swallowed error would let the
        // test pass.
        ADD_FAILURE() << "no error";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao comunicar com o WebHooks \r")) << e.what();
    }
    EXPECT_EQ(sim.count(), 1);
    EXPECT_FALSE(existe(1));
    // The setup gives an item only to order 1, so one post alone would not prove that the walk
    // ended. The surviving note 2 does.
    EXPECT_TRUE(existe(2));
    EXPECT_FALSE(DataModule_Library->Database1->InTransaction());
}

// Removing the one box leaves order 1 with an item on the entry account but nothing drawn from it.
// The undo goes through as usual and the webhook is not called.
TEST_F(DesfazerWebhook, NoBatchItemsNoPost)
{
    host("DELETE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE");
    notaPedido(1, 604, "D", 1);
    TF_eDoc *f = aba();
    dialogs->expect(IDYES);
    f->btnDesfazerClick(nullptr);
    EXPECT_FALSE(existe(1));
    EXPECT_EQ(sim.count(), 0);
}

}  // namespace
