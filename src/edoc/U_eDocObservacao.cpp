/*
 * Edits one observation text in a memo bound to the workspace's DS_Observacoes and, on saving,
 * copies it to the documents selected there. The TIPO of the open observation record picks the
 * table and the key column, and one shared routine runs the matching update per selected document
 * inside a single transaction. The selection is asked from the workspace at the moment of saving,
 * so the memo's own record does not limit what is written.
 */
#include "edoc/U_eDocObservacao.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "vcl/Dialogs.h"

#include <QTextCursor>
#include <QVBoxLayout>

TF_eDocObservacao::TF_eDocObservacao(QWidget *owner, TF_eDoc *workspace) : TF_DetailGrid5(owner), m_workspace(workspace)
{
    setObjectName(QStringLiteral("F_eDocObservacao"));
    SetCaption(QStringLiteral("Observações"));
    B_Novo->hide();
    auto *l = new QVBoxLayout(Panel_Client);
    DBMemo1 = new TDBMemo(Panel_Client);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(workspace->DS_Observacoes);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACOES"));
    l->addWidget(DBMemo1);
    resize(560, 320);
}

void TF_eDocObservacao::FormShow()
{
    TF_DetailGrid5::FormShow();
    TQuery *selecao = m_workspace->selecionarNFe();
    // Only the record the selection stands on is looked at: with SITUACAO C the text can be read
    // but not changed, and an empty selection leaves the memo editable.
    const bool cancelada = !selecao->IsEmpty() && selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C");
    DBMemo1->setReadOnly(cancelada);
    DBMemo1->moveCursor(QTextCursor::End);
}

void TF_eDocObservacao::B_GravaClick(QObject *)
{
    // The destructor closes the dialog on every way out: after a save, after a No to the question,
    // or when an exception passes through.
    struct Fecha {
        TF_eDocObservacao *f;
        ~Fecha() { f->Close(); }
    } fecha{this};
    gravaObservacoes();
}

void TF_eDocObservacao::gravaObservacoes()
{
    // An inactive or empty Q_Observacoes gives an empty type, which falls into the last branch and
    // is written as an outgoing note.
    const QString tipo = m_workspace->Q_Observacoes->Active() && !m_workspace->Q_Observacoes->IsEmpty()
                             ? m_workspace->Q_Observacoes->FieldByName(QStringLiteral("TIPO"))->AsString()
                             : QString();
    if (tipo == QLatin1String("ne"))
        gravarObservacaoEntrada(m_workspace->selecionarNFe());
    else if (tipo == QLatin1String("ct"))
        gravarObservacaoCTe(m_workspace->selecionarCTe());
    else
        gravarObservacaoSaida(m_workspace->selecionarNFe());
}

void TF_eDocObservacao::grava(TQuery *Q_Notas, const QString &chave, const QString &bloco, const QString &pergunta)
{
    if (Q_Notas->RecordCount() > 1 && MessageBox(pergunta, QStringLiteral("Atenção"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    TDatabase *db = Q_Notas->database();
    const QString texto = DBMemo1->Text();
    try {
        // A transaction already open is joined, and the commit or rollback below then ends that
        // earlier work as well.
        if (!db->InTransaction())
            db->StartTransaction();
        TQuery q(this);
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.SetText(bloco);
        Q_Notas->First();
        while (!Q_Notas->Eof()) {
            q.ParamByName(QStringLiteral("OBSERVACOES"))->SetAsString(texto);
            // chave names both the bind parameter and the column of the selection, so the block
            // passed in must use that same name, as :ID_CTE with ID_CTE.
            q.ParamByName(chave)->SetValue(Q_Notas->FieldByName(chave)->Value());
            q.ExecSQL();
            Q_Notas->Next();
        }
        db->Commit();
    } catch (const std::exception &e) {
        // A failure on the third of five documents also undoes the first two. The message takes
        // the place of the exception, so callers do not see the failure.
        if (db->InTransaction())
            db->Rollback();
        MessageBox(QStringLiteral("Problemas ao gravar Observações!\n") + QString::fromUtf8(e.what()), Caption(), MB_OK | MB_ICONERROR);
    }
}

void TF_eDocObservacao::gravarObservacaoEntrada(TQuery *Q_Notas)
{
    grava(Q_Notas, QStringLiteral("ID_NOTA_FISCAL"),
          QStringLiteral("BEGIN UPDATE novra_mat.nota_entrada SET observacoes_adicionais = :OBSERVACOES WHERE id_nota_fiscal = :ID_NOTA_FISCAL; END;"),
          QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.\rCofirma a operação?"));
}

void TF_eDocObservacao::gravarObservacaoSaida(TQuery *Q_Notas)
{
    grava(Q_Notas, QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("BEGIN UPDATE novra_mat.nota_saida SET observacoes_corpo = :OBSERVACOES WHERE id_nota_fiscal = :ID_NOTA_FISCAL; END;"),
          QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s selecionadas.\rCofirma a operação?"));
}

void TF_eDocObservacao::gravarObservacaoCTe(TQuery *Q_Notas)
{
    grava(Q_Notas, QStringLiteral("ID_CTE"), QStringLiteral("BEGIN UPDATE novra_fis.cte SET observacoes_gerais = :OBSERVACOES WHERE id_cte = :ID_CTE; END;"),
          QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s selecionadas.\rCofirma a operação?"));
}
