// Return reasons: the list by active state, a new reason's defaults, change and delete; and the
// named savepoints the return's unit of work rests on.
#include "DevolucaoFixture.h"

namespace {

// Starts each test from two reasons that are opposite in every flag: 101 is active, confirmed and
// without weight loss, 102 is inactive, unconfirmed and with it. A list that mixed up the states
// or the two Sim/Não columns would therefore show.
class MotivoDevolucao : public DevolucaoFixture {
protected:
    void SetUp() override
    {
        DevolucaoFixture::SetUp();
        host("INSERT INTO NOVRA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (3, 'Expedição')");
        host("INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) "
             "VALUES (101, 'Avaria', 0, 1, 1)");
        host("INSERT INTO NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) "
             "VALUES (102, 'Atraso', 1, 0, 0)");
        lista = CreateForm<TF_MotivoDevolucao>();
        F_MotivoDevolucao = lista;
        lista->FormShow();
    }
    void TearDown() override
    {
        // The global points at the same form, so it is cleared together with the delete; both
        // happen before the base fixture goes down, in the reverse order of SetUp.
        delete lista;
        F_MotivoDevolucao = nullptr;
        DevolucaoFixture::TearDown();
    }
    // Walks the whole query and gives one text per row, such as "101:Avaria:Não:Sim" for code,
    // description, weight loss and confirmation. It leaves the cursor at the end, so a test must
    // Locate its row before it changes or deletes one.
    QStringList listados()
    {
        QStringList r;
        TQuery *q = lista->Q_MotivoDevolucao;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->AsString() + ':' + q->FieldByName("DESCRICAO")->AsString() + ':'
                     + q->FieldByName("DESCRICAO_QUEBRA_PESO")->AsString() + ':' + q->FieldByName("DESCRICAO_CONFIRMAR")->AsString();
        return r;
    }
    // Sets the radio index and then calls the click handler itself. Index 0 lists the active
    // reasons and 1 the inactive ones, the reverse of the ATIVO column's values.
    void estado(int indice)
    {
        lista->rdgAtivos->SetItemIndex(indice);
        lista->rdgAtivosClick();
    }
    TF_MotivoDevolucao *lista = nullptr;
};

TEST_F(MotivoDevolucao, ListedByStateAddedChangedAndDeleted)
{
    EXPECT_EQ(listados(), QStringList{"101:Avaria:Não:Sim"});
    estado(1);
    EXPECT_EQ(listados(), QStringList{"102:Atraso:Sim:Não"});
    estado(0);

    // A new reason: the sequence's code, no weight loss, confirmed and active; saved with a weight loss.
    modal->expect([&](TForm *) {
        // The callback works on the list's own query, which holds the new, unsaved row while the
        // detail form is up; the defaults are read before any field is set.
        TQuery *q = lista->Q_MotivoDevolucao;
        EXPECT_EQ(q->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("QUEBRA_PESO")->AsInteger(), 0);
        EXPECT_EQ(q->FieldByName("CONFIRMAR_MOTIVO")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("ATIVO")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("DESCRICAO_CONFIRMAR")->AsString(), "Sim");
        EXPECT_EQ(q->FieldByName("DESCRICAO_QUEBRA_PESO")->AsString(), "Não");
        EXPECT_TRUE(F_MotivoDevolucaoDetalhe->ckbQuebraPeso->isEnabled());  // free before the first save
        q->FieldByName("DESCRICAO")->SetAsString("Vencido");
        q->FieldByName("QUEBRA_PESO")->SetAsInteger(1);
        q->FieldByName("ID_SETOR_OCORRENCIA_DEVOLUCAO")->SetAsInteger(3);
        F_MotivoDevolucaoDetalhe->B_Grava->Click();
        return mrNone;
    });
    lista->B_Novo->Click();
    // The new reason is listed without another estado() call, so the register refreshes its list
    // itself.
    EXPECT_EQ(listados(), (QStringList{"1:Vencido:Sim:Sim", "101:Avaria:Não:Sim"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 1 AND QUEBRA_PESO = 1 "
                    "AND ID_SETOR_OCORRENCIA_DEVOLUCAO = 3"),
              1);

    // Changed: a saved weight-loss reason stays one; made inactive, saved through the close question.
    ASSERT_TRUE(lista->Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", 1));
    modal->expect([&](TForm *) {
        EXPECT_FALSE(F_MotivoDevolucaoDetalhe->ckbQuebraPeso->isEnabled());
        lista->Q_MotivoDevolucao->FieldByName("DESCRICAO")->SetAsString("Vencido no transporte");
        lista->Q_MotivoDevolucao->FieldByName("ATIVO")->SetAsInteger(0);
        // The answer is queued before the callback returns, because the question comes only when
        // the changed form is closed with mrCancel.
        dialogs->expect(IDYES);
        return mrCancel;
    });
    lista->B_Altera->Click();
    EXPECT_EQ(dialogs->lastText(), "Dados alterados. Deseja gravar o registro?");
    // Being inactive now, reason 1 has left the active list and turns up under index 1 beside 102.
    EXPECT_EQ(listados(), QStringList{"101:Avaria:Não:Sim"});
    estado(1);
    EXPECT_EQ(listados(), (QStringList{"1:Vencido no transporte:Sim:Sim", "102:Atraso:Sim:Não"}));

    // Deleted by its code, after the question.
    ASSERT_TRUE(lista->Q_MotivoDevolucao->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", 102));
    dialogs->expect(IDYES);
    lista->B_Exclui->Click();
    EXPECT_EQ(dialogs->lastText(), "Deseja excluir registro?");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = 102"), 0);
    // Three reasons existed, 101, 102 and 1; two left means that only 102 went.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA"), 2);
}

TEST_F(MotivoDevolucao, ASaveInsideTheReturnKeepsToItsSavepoint)
{
    // Saved from the wizard's register, the reason goes with the return: cancelled, it is gone.
    TF_DevolucaoMercadoriaAssistente *a = assistente(0);
    TDatabase *db = DataModule_Library->Database1;
    ASSERT_TRUE(db->InTransaction());
    modal->expect([&](TForm *) {
        lista->Q_MotivoDevolucao->FieldByName("DESCRICAO")->SetAsString("Produto trocado");
        F_MotivoDevolucaoDetalhe->B_Grava->Click();
        return mrNone;
    });
    lista->B_Novo->Click();
    EXPECT_TRUE(db->InTransaction());
    // Seeing the row here proves that the zero after the cancel comes from the undo and not from a
    // save that never happened.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'Produto trocado'"), 1);
    a->CancelarClick(6);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'Produto trocado'"), 0);
}

TEST_F(MotivoDevolucao, NamedSavepointsUndoTheirOwnPartOnly)
{
    TDatabase *db = DataModule_Library->Database1;
    EXPECT_THROW(db->Savepoint("FORA"), std::exception);  // no transaction to nest in
    db->StartTransaction();
    host("INSERT INTO NOVRA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (4, 'Antes')");
    db->Savepoint("PASSO");
    host("INSERT INTO NOVRA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (5, 'Dentro')");
    // Rolling back undoes row 5 but keeps the savepoint itself, so it is released before the name
    // is used again.
    db->RollbackToSavepoint("PASSO");
    db->ReleaseSavepoint("PASSO");
    EXPECT_TRUE(db->InTransaction());
    // Of 4 and 5 only 4 is left: it was inserted before the savepoint.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.SETOR_OCORRENCIA_DEVOLUCAO WHERE ID_SETOR_OCORRENCIA_DEVOLUCAO IN (4, 5)"), 1);
    db->Savepoint("PASSO");
    host("INSERT INTO NOVRA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (6, 'Mantido')");
    db->ReleaseSavepoint("PASSO");
    // A name that is not a plain identifier never reaches the statement.
    EXPECT_THROW(db->Savepoint("X; DELETE FROM NOVRA_VEN.PEDIDO"), std::exception);
    // The refused name has not ended the transaction, which still commits rows 4 and 6, hence the
    // count of 2.
    db->Commit();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.SETOR_OCORRENCIA_DEVOLUCAO WHERE ID_SETOR_OCORRENCIA_DEVOLUCAO IN (4, 5, 6)"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO"), 1);
}

}  // namespace
