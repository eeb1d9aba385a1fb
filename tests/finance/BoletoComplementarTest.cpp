// Complementary and substitute slips of a receivable title: the checks of "Complementar" and
// "Substituir", the number proposed for the new title, the dialog's proposals (due date, bank by
// the collection species, the account under the bank), the generation as a conversion of the
// origin and its undo leaving the origin as before, the undo refused once the new title has a
// slip, and a failure inside the generation leaving nothing.
#include "TituloReceberEditorFixture.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"

namespace {

using Dialogo = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

TEST(NumeroComplementar, TheInstalmentBetweenTheSeparatorsGoesUpByOne)
{
    const std::pair<const char *, const char *> casos[] = {
        {"12-1/3", "12-2/3"}, {"12-1", "12-2"}, {"123", "124"}, {"12/1/3", "12-2/3"}, {"A-", "A-2"}, {"NF-0009", "NF-10"}, {"X-1a-B", "X-2/B"},
    };
    for (const auto &[de, para] : casos)
        EXPECT_EQ(ProximoNumeroTituloComplementar(QString::fromLatin1(de)), QString::fromLatin1(para)) << de;
}

class BoletoComplementar : public DetalheReceber {
protected:
    void SetUp() override
    {
        DetalheReceber::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')",
                 "INSERT INTO NOVRA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0001')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 341, '0002')",
                 "INSERT INTO NOVRA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (3, 237, '0003')",
                 // 222 exists under two agencies of bank 341; 333 only under bank 237.
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA) VALUES (10, '111', 1, 'Cobrança', 1)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA) VALUES (11, '222', 1, 'Movimento A', 1)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA) VALUES (12, '222', 2, 'Movimento B', 1)",
                 "INSERT INTO NOVRA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA) VALUES (13, '333', 3, 'Outro banco', 1)",
                 "UPDATE NOVRA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 341",
                 "INSERT INTO NOVRA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (8, 'Carteira', 'CA')",
                 "INSERT INTO NOVRA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES (9, 'Pedido de baixa', 'G')",
                 "INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 9, 0)",
                 "INSERT INTO NOVRA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (40, 'Conversão', 'V', 1)",
             })
            host(QString::fromUtf8(sql));
        titulo(30, {{"NUMERO_TITULO", "12-1/3"}, {"ID_ESPECIE_COBRANCA", 7}, {"CODIGO_BANCO", 341}, {"SEQUENCIAL_CONTA_CORRENTE", 10}, {"ABATIMENTO", 0}});
        titulo(31, {{"NUMERO_TITULO", "12-2/3"}});
        boleto(1, 30);
        host("INSERT INTO NOVRA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 30, 9)");
    }
    void boleto(int id, int titulo)
    {
        insereLinha(QStringLiteral("NOVRA_FIN.TITULO_RECEBER_BOLETO"), {{"ID_TITULO_RECEBER_BOLETO", id}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                                       {"NOME_ARQUIVO", "b.pdf"}, {"DATA_CRIACAO", "SQL:SYSDATE"}, {"ORIGEM", "A"}});
    }
    // Every row the generation may touch, as text.
    QString despejo()
    {
        QStringList out;
        for (const char *sql : {"SELECT SEQUENCIAL_TITULO_RECEBER || ' ' || NUMERO_TITULO || ' ' || VALOR || ' ' || NVL(TO_CHAR(DATA_BAIXA, 'YYYYMMDD'), '-') "
                                "FROM NOVRA_FIN.TITULO_RECEBER ORDER BY 1",
                                "SELECT COUNT(*) FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER", "SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER",
                                "SELECT COUNT(*) FROM NOVRA_FIN.RECEBIMENTO_FATURA"})
            out << hostList(QString::fromLatin1(sql));
        return out.join('/');
    }
    static void abreAba(Editor *e)
    {
        e->PageControl1->SetActivePage(e->TabBoleto);
        e->PageControl1Change();
    }
    // "Substituir" on title 30 from its editor, the steps run on the dialog.
    void substitui(const std::function<void(Dialogo *)> &passos, const char *botao = "S")
    {
        altera(30, [&](Editor *e) {
            abreAba(e);
            modal->expect([&](TForm *f) {
                passos(qobject_cast<Dialogo *>(f));
                return mrCancel;
            });
            if (QLatin1String(botao) == QLatin1String("S"))
                clica(e->btnSubstituirBoleto);
            else
                clica(e->btnComplementar);
        });
        EXPECT_EQ(modal->pending(), 0);
    }
};

// A title without receipts is refused "Complementar" and one with receipts "Substituir"; a title
// made by such a slip is refused both; no slip, no withdrawal instruction, each says so.
TEST_F(BoletoComplementar, TheActionsCheckReceiptsOriginSlipAndWithdrawal)
{
    auto tenta = [&](TSpeedButton *Editor::*botao) {
        altera(30, [&](Editor *e) {
            abreAba(e);
            clica(e->*botao);
        });
        return dialogs->lastText();
    };
    EXPECT_EQ(tenta(&Editor::btnComplementar),
              QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"));
    host("INSERT INTO NOVRA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
         "VALUES (1, 30, SYSDATE, 10, 10)");
    EXPECT_EQ(tenta(&Editor::btnSubstituirBoleto),
              QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"));
    host("DELETE FROM NOVRA_FIN.INSTRUCAO_TITULO");
    EXPECT_EQ(tenta(&Editor::btnComplementar),
              QStringLiteral("Operação não permitida! O título não possui a instrução (9) de retirada do banco, ou já está baixado. Por favor verifique!"));
    host("DELETE FROM NOVRA_FIN.RECEBIMENTO_FATURA");
    EXPECT_EQ(tenta(&Editor::btnSubstituirBoleto),
              QStringLiteral("Operação não permitida! O título não possui a instrução (9) de retirada do banco. Por favor verifique!"));
    host("INSERT INTO NOVRA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (5, SYSDATE, 20)");
    host("INSERT INTO NOVRA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (5, 5, 30, 'B')");
    EXPECT_EQ(tenta(&Editor::btnSubstituirBoleto),
              QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou Complementar! "));
    EXPECT_EQ(tenta(&Editor::btnComplementar),
              QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto Substituto ou Complementar! "));
    host("DELETE FROM NOVRA_FIN.TITULO_RECEBER_BOLETO");
    EXPECT_EQ(tenta(&Editor::btnSubstituirBoleto), QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
    EXPECT_EQ(modal->shown.count("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"), 0);
}

// The proposals: the next free number (12-2/3 exists), the future due date kept, the origin's
// bank and account; a "CO" species locks the bank to its own, another frees it and clears the
// account; an account under two agencies asks, a cancelled pick clears it; an account of another
// bank is cleared and refused by "&Gravar". A past due date proposes the server's day.
TEST_F(BoletoComplementar, TheDialogProposesAndChecksTheNewTitle)
{
    substitui([&](Dialogo *d) {
        EXPECT_EQ(d->Caption(), QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
        EXPECT_EQ(d->edtTitulo->Text(), "12-3/3");
        EXPECT_EQ(d->edtDataVencimento->Date(), QDate::currentDate().addDays(10));
        EXPECT_EQ(d->edtBanco->Text(), "341");
        EXPECT_EQ(d->edtContaCorrente->Text(), "111");
        EXPECT_EQ(d->v_sequencial_conta_corrente, 10);
        EXPECT_EQ(d->txtValor->Caption(), "100,00");
        EXPECT_FALSE(d->b_detalhe->isEnabled());
        EXPECT_FALSE(d->b_imprime->isEnabled());

        d->edtEspecieCobranca->SetText("8");
        d->edtEspecieCobrancaExit();
        EXPECT_TRUE(d->edtBanco->isEnabled());
        EXPECT_EQ(d->edtContaCorrente->Text(), "");
        EXPECT_EQ(d->v_sequencial_conta_corrente, 0);
        d->edtBanco->SetText("237");
        d->edtBancoExit();
        d->edtEspecieCobranca->SetText("7");
        d->edtEspecieCobrancaExit();
        EXPECT_FALSE(d->edtBanco->isEnabled());
        EXPECT_FALSE(d->btnBanco->isEnabled());
        EXPECT_EQ(d->edtBanco->Text(), "341");
        EXPECT_EQ(d->txtDescricaoBanco->Caption(), QStringLiteral("Itaú"));

        d->edtContaCorrente->SetText("222");
        modal->expect([](TForm *) { return mrCancel; });  // the account search, nothing chosen
        d->edtContaCorrenteExit();
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Existem várias contas correntes com o número informado..")));
        EXPECT_EQ(d->edtContaCorrente->Text(), "0");
        EXPECT_EQ(d->v_sequencial_conta_corrente, 0);

        d->edtContaCorrente->SetText("333");
        d->edtContaCorrenteExit();
        EXPECT_EQ(d->edtContaCorrente->Text(), "");
        d->edtContaCorrente->SetText("333");
        d->B_GravarClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
    });
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_FIN.CONVERSAO_TITULO_RECEBER").toInt(), 0);

    host("UPDATE NOVRA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE) - 5 WHERE SEQUENCIAL_TITULO_RECEBER = 30");
    substitui([&](Dialogo *d) { EXPECT_EQ(d->edtDataVencimento->Date(), DataHoraServidor().date()); });
}

// "&Gravar" makes the new title as the destination of a conversion that settles the origin;
// "&Desfazer" is refused once the new title has a slip, and otherwise leaves the origin as before.
TEST_F(BoletoComplementar, GenerateAndUndoLeaveTheOriginAsBefore)
{
    const QString antes = despejo();
    substitui([&](Dialogo *d) {
        d->B_GravarClick();
        ASSERT_EQ(d->Q_TituloReceberGerado->RecordCount(), 1);
        const int novo = d->Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conversão realizada com sucesso! Gerado a Chave %1").arg(novo));
        EXPECT_EQ(d->B_Gravar->Caption(), "&Desfazer");
        EXPECT_TRUE(d->b_detalhe->isEnabled());
        const auto r = host(QStringLiteral("SELECT NUMERO_TITULO, VALOR, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ORIGEM, CODIGO_CLIENTE "
                                           "FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(novo)).result.rows;
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0].toString(), "12-3/3");
        EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 100);  // due later: the updated value is the value
        EXPECT_EQ(r[0][2].toInt(), 7);
        EXPECT_EQ(r[0][3].toInt(), 341);
        EXPECT_EQ(r[0][4].toInt(), 10);
        EXPECT_EQ(r[0][5].toString(), "O");
        EXPECT_EQ(r[0][6].toInt(), 20);
        EXPECT_FALSE(hostScalar("SELECT DATA_BAIXA FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 30").isNull());
        EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO = %1 AND ORIGEM = 'B'")
                                 .arg(novo))
                      .toInt(),
                  1);
        modal->expect([](TForm *f) {
            EXPECT_EQ(f->Caption(), "Detalhes Título Receber");
            return mrCancel;
        });
        d->b_detalheClick();

        boleto(2, novo);
        dialogs->expect(IDYES);
        d->B_GravarClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Operação não permitida o boleto já foi impresso!"));
        EXPECT_EQ(d->B_Gravar->Caption(), "&Desfazer");
        host("DELETE FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 2");
        dialogs->expect(IDYES);
        d->B_GravarClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Conversão desfeita com sucesso!"));
        EXPECT_EQ(d->B_Gravar->Caption(), "&Gravar");
        EXPECT_FALSE(d->b_imprime->isEnabled());
    });
    EXPECT_EQ(despejo(), antes);
}

// A failure inside the generation (the new title's conversion item refused) leaves neither the
// new title nor the conversion, and the origin open.
TEST_F(BoletoComplementar, AFailureInsideTheGenerationLeavesNothing)
{
    database.administer({QStringLiteral("CREATE TRIGGER NOVRA_FIN.TESTE_RECUSA_DESTINO BEFORE INSERT ON NOVRA_FIN.ITEM_CONVERSAO_RECEBER FOR EACH ROW "
                                        "WHEN (NEW.SEQUENCIAL_TITULO_DESTINO IS NOT NULL) BEGIN INSERT INTO NOVRA_FIN.RECEBIMENTO_CANCELADO (ORIGEM) VALUES (NULL); END")});
    const QString antes = despejo();
    substitui([&](Dialogo *d) {
        try {
            d->B_GravarClick();
            ADD_FAILURE() << "the generation did not fail";
        } catch (const EDatabaseError &e) {
            // The refusal of the test's trigger, not of anything before it.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("ORIGEM", Qt::CaseInsensitive)) << e.what();
        }
        EXPECT_EQ(d->B_Gravar->Caption(), "&Gravar");
        EXPECT_EQ(despejo(), antes);
    });
    EXPECT_EQ(despejo(), antes);
}

}  // namespace
