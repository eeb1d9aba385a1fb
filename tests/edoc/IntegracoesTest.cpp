// What the workspace does for other services around a batch: the carriers' e-mail of their load
// lists (each with its own company and sender) and the supplier-payment steps.
#include "EdocFixture.h"

namespace {

// Checks what the workspace passes on to carriers, the supplier-payment service and the trip
// clients. SetUp seeds a second company, one carrier and load lists 100 and 200; a test adds
// notes, puts their ids in the selection that Q_NFeSelecionada reads, and calls one workspace
// step. Results are then read from the database, from the progress lines or from a recording
// client that stands in for the real one. The selection must be filled before the step runs, and
// the progress text is cleared wherever a test expects silence.
class Integracoes : public EdocFixture {
protected:
    void SetUp() override
    {
        EdocFixture::SetUp();
        // One carrier serves both load lists, but 100 belongs to company 1 and 200 to company 2,
        // each with its own sender address, so a mixed-up company shows in the e-mail. The tags in
        // angle brackets are filled per load list: the subject for 200 becomes "Carga 200 -
        // XYZ9K88".
        for (const char *sql : {
                 "UPDATE NOVRA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@teste.com.br'",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE, MAIL_FATURAMENTO_SAIDA) "
                 "VALUES (2, 'Filial Gurupi', '11.222.333/0002-62', 'TO', 'Gurupi', 'filial@teste.com.br')",
                 "INSERT INTO NOVRA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (1, 7, "
                 "'Carga <SEQUENCIAL_ROMANEIO> - <placa_veiculo>', '<razao_social_empresa> para <razao_social_transportadora>:\r\n<lista_dados_notas>')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) "
                 "VALUES (5, 'Transportes Rápido', 900, 1, 1)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (1, 900, 'FA', 'cargas@rapido.com.br')",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, PLACA_VEICULO) VALUES (100, 5, 1, 'ABC1D23')",
                 "INSERT INTO NOVRA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, PLACA_VEICULO) VALUES (200, 5, 2, 'XYZ9K88')",
             })
            host(QString::fromUtf8(sql));
    }

    // Replaces the ids of list 1 and reopens the query, since a dataset already open would keep
    // its old rows. The query belongs to the form, so callers must not delete it.
    TQuery *selecao(const QList<int> &ids)
    {
        TF_eDoc *f = workspace();
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, id);
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        return f->Q_NFeSelecionada;
    }
};

TEST_F(Integracoes, CarrierEmailPerLoadListWithItsCompany)
{
    // Load list 100 (company 1): eleven authorised notes; load list 200 (company 2): one, handled
    // last, so that a company taken from the last note would be wrong for load list 100.
    for (int i = 1; i <= 11; ++i)
        nota(i, 500 + i, "A");
    nota(12, 612, "A", 1, 200);
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 2 WHERE ID_NOTA_FISCAL = 12");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA + 500");
    nota(13, 613, "D");
    TF_eDoc *f = workspace();
    // Just three notes are selected, yet load list 100 is reported with its twelve: 1 to 11 and
    // 13.
    f->EnviarEmailTransportadora(selecao({1, 13, 12}));
    const auto r = host("SELECT CODIGO_EMPRESA, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, CHAVE, TIPO, TABELA FROM NOVRA.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
    ASSERT_EQ(r.result.rows.size(), 3u) << f->RichProgresso->Lines().join("\n").toStdString();
    // Descending load lists: 200 first, then 100 in two e-mails (ten notes and "CONTINUE...", one).
    EXPECT_EQ(r.result.rows[0][0].toInt(), 2);
    EXPECT_EQ(r.result.rows[0][1].toString(), "filial@teste.com.br");
    EXPECT_EQ(r.result.rows[0][3].toString(), "Carga 200 - XYZ9K88");
    EXPECT_EQ(r.result.rows[0][5].toString(), "12");
    // Both e-mails of load list 100 must keep company 1 and its sender, although they are written
    // after the one for company 2.
    for (int e : {1, 2}) {
        EXPECT_EQ(r.result.rows[e][0].toInt(), 1);
        EXPECT_EQ(r.result.rows[e][1].toString(), "faturamento@teste.com.br");
        EXPECT_EQ(r.result.rows[e][2].toString(), "cargas@rapido.com.br");
        EXPECT_TRUE(r.result.rows[e][4].toString().startsWith("Frigorífico Teste Ltda para Transportes Rápido:\r\n     Pedido: 1\r\n"));
        EXPECT_EQ(r.result.rows[e][6].toString(), "E");
        EXPECT_EQ(r.result.rows[e][7].toString(), "NOVRA_NFE.NOTA_FISCAL");
    }
    EXPECT_EQ(r.result.rows[1][4].toString().count("     Nota: "), 10);
    EXPECT_TRUE(r.result.rows[1][4].toString().endsWith("CONTINUE..."));
    // The load list is listed whole, its note still in entry too.
    EXPECT_EQ(r.result.rows[2][4].toString().count("     Nota: "), 2);
    EXPECT_TRUE(f->RichProgresso->Lines().contains("E-mail do Romaneio (100) enviado para Transportadora (5)."));
    EXPECT_EQ(f->RichProgresso->Lines().last(), "Envio de email para Transportadora finalizado.");
    // Nothing authorised among the handled notes: nothing queued, no line.
    f->RichProgresso->Clear();
    f->EnviarEmailTransportadora(selecao({13}));
    // Even the closing "finalizado" line must be missing, which the Clear above makes visible.
    EXPECT_EQ(f->RichProgresso->LineCount(), 0);
}

TEST_F(Integracoes, SupplierPaySteps)
{
    nota(1, 501, "A");
    nota(2, 502, "A");
    // Note 2 moves to an order of its own, so that each note has a separate transaction code and
    // one can be refused without the other.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 2 WHERE ID_NOTA_FISCAL = 2");
    host("INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SUPPLIER_CODIGO_TRANSACAO) "
         "VALUES (2, 100, 1, 10, 'TX-2')");
    host("UPDATE NOVRA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'TX-1' WHERE SEQUENCIAL_PEDIDO = 1");
    // The refusal is tied to the transaction code, so TX-2 fails and TX-1 passes.
    host("INSERT INTO NOVRA_VEN.SUPPLIER_PAY_RECUSA (SUPPLIER_CODIGO_TRANSACAO, MENSAGEM) VALUES ('TX-2', 'Pré-autorização expirada')");
    TF_eDoc *f = workspace();
    // The returned query is not needed; the call is made to leave both notes selected for the
    // steps below.
    selecao({1, 2});
    // The refused note goes back to processing with its message; the other goes on.
    f->enviarFaturamentoSupplierPay();
    EXPECT_EQ(hostScalar("SELECT SUPPLIER_PAY_SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").toString(), "F");
    EXPECT_EQ(hostScalar("SELECT SITUACAO FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2").toString(), "P");
    EXPECT_TRUE(f->RichProgresso->Lines().join("\n").contains("Pré-autorização expirada"));
    // The pre-authorisation check stops at the first refusal.
    EXPECT_THROW(f->validarPreAutorizacoesSupplierPay(), std::exception);
    // A note cancelled in the database is cancelled at the service once.
    host("UPDATE NOVRA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = SYSDATE WHERE ID_NOTA_FISCAL = 1");
    f->cancelarSupplierPay(1);
    EXPECT_FALSE(hostScalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM NOVRA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").isNull());
    EXPECT_TRUE(f->RichProgresso->Lines().contains("Supplier Pay - Cancelamento Ok"));
    f->RichProgresso->Clear();
    // The cancellation date is already filled from the first call, so the repeat must write no
    // line.
    f->cancelarSupplierPay(1);
    EXPECT_EQ(f->RichProgresso->LineCount(), 0);
}

}  // namespace

#include "edoc/U_eDoc_Viagem.h"

namespace {

// Records what the workspace hands to the monitoring and traceability clients.
class ViagemGravada : public IIntegracaoViagem {
public:
    // An entry puts the load list before the company, the reverse of the parameters:
    // "monitoramento 100 1 1" is load list 100, company 1, grava true.
    QStringList chamadas;
    // Handed back as the protocol of a call. Tests set it to 0 to make the workspace report an
    // error.
    int protocolo = 123;
    void EnviaViagemMonitoramento(QString &, QString &, int &p, double empresa, double romaneio, bool grava, QString &mensagem) override
    {
        chamadas << QStringLiteral("monitoramento %1 %2 %3").arg(romaneio).arg(empresa).arg(grava);
        p = protocolo;
        mensagem = QStringLiteral("Viagem recebida");
    }
    void CancelaViagemMonitoramento(int id, const QString &identificador, const QString &cnpj, double empresa, QString &, int &p, bool grava,
                                    QString &mensagem) override
    {
        // The brackets keep an empty cnpj visible. "cancela 77 100 [] 1 1" is id 77, identifier
        // 100, no cnpj, company 1 and grava true.
        chamadas << QStringLiteral("cancela %1 %2 [%3] %4 %5").arg(id).arg(identificador, cnpj).arg(empresa).arg(grava);
        p = protocolo;
        mensagem = QStringLiteral("Cancelada");
    }
    void EnviaRomaneioSafeTrace(QString &, bool grava, double empresa, double romaneio) override
    {
        chamadas << QStringLiteral("safetrace %1 %2 %3").arg(romaneio).arg(empresa).arg(grava);
        // Thrown after the call is recorded, so a refused load list still appears in chamadas.
        if (romaneio == 200)
            throw std::runtime_error("recusado");
    }
};

TEST_F(Integracoes, TripMonitoringAndTraceabilityThroughOneInterface)
{
    host("UPDATE NOVRA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1");
    host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO = 200");
    host("INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO_SAFE_TRACE) VALUES (10, 'Cliente', 1)");
    nota(1, 501, "A");
    nota(2, 502, "A", 1, 200);
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I', CODIGO_CLIENTE = 10");
    entregaRomaneio();
    TF_eDoc *f = abaRomaneio();
    ViagemGravada gravada;
    // The form keeps a plain pointer to this local object, so it is reset to null before the test
    // ends.
    f->integracaoViagem = &gravada;
    selecao({1, 2});
    f->enviarXMLMonitoramentoViagem();
    // Load list 200 was already monitored: only 100 goes.
    EXPECT_EQ(gravada.chamadas, QStringList({"monitoramento 100 1 1"}));
    EXPECT_TRUE(f->RichProgresso->Lines().contains("Viagem recebida"));
    gravada.protocolo = 0;
    // Clears the status of both load lists so that they count as unsent again; otherwise the zero
    // protocol would not be tried.
    host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL");
    f->enviarXMLMonitoramentoViagem();
    EXPECT_TRUE(f->RichProgresso->Lines().contains("Erro: Viagem recebida"));
    gravada.chamadas.clear();
    f->enviarXMLSafeTrace();
    // Load list 200 is refused by an exception, which must stay inside the step and not reach the
    // test.
    EXPECT_EQ(gravada.chamadas, QStringList({"safetrace 100 1 1", "safetrace 200 1 1"}));
    EXPECT_EQ(f->RichProgresso->Lines().count("Envio do XML Concluído!"), 2);  // one from monitoring, one from 100

    // Cancelling: only a sent load list none of whose notes is still authorised.
    gravada.chamadas.clear();
    gravada.protocolo = 9;
    host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A', PROTOCOLO_ENVIO_MONI = 77");
    // The note of load list 200 keeps 'I', so 200 is left out of the cancelling although it was
    // sent as well.
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 100");
    f->cancelarIntegracaoViagemMonitoramento();
    EXPECT_EQ(gravada.chamadas, QStringList({"cancela 77 100 [] 1 1"}));
    EXPECT_TRUE(f->RichProgresso->Lines().contains("Integração Viagem Cancelada! Cancelada"));

    // The button: disabled or No sends nothing; Yes sends the pending load lists.
    gravada.chamadas.clear();
    host("UPDATE NOVRA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P'");
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I'");
    f->btnMonitoramento->setEnabled(false);
    // Calling the handler directly bypasses the widget's own blocking, so the handler itself has
    // to check that the button is enabled.
    f->BtnMonitoramentoClick(f->btnMonitoramento);
    f->btnMonitoramento->setEnabled(true);
    dialogs->expect(IDNO);
    f->BtnMonitoramentoClick(f->btnMonitoramento);
    // Covers both attempts at once, the disabled button and the answer No.
    EXPECT_TRUE(gravada.chamadas.isEmpty());
    dialogs->expect(IDYES);
    f->BtnMonitoramentoClick(f->btnMonitoramento);
    EXPECT_EQ(gravada.chamadas, QStringList({"monitoramento 100 1 1", "monitoramento 200 1 1"}));
    EXPECT_EQ(dialogs->lastText(), "Confirma o envio do XML Viagem para Monitoramento?");
    f->integracaoViagem = nullptr;
}

}  // namespace
