#pragma once
// "Observações": edits the observation text of the note or CT-e chosen in the workspace and writes
// it to every document of the workspace's selection.
#include "framework/C_DetailGrid.h"
#include "vcl/DBCtrls.h"

class TF_eDoc;

class TF_eDocObservacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_eDocObservacao(QWidget *owner, TF_eDoc *workspace);

    TDBMemo *DBMemo1;

    void FormShow() override;
    void B_GravaClick(QObject *sender) override;
    void gravaObservacoes();
    void gravarObservacaoEntrada(TQuery *Q_Notas);
    void gravarObservacaoSaida(TQuery *Q_Notas);
    void gravarObservacaoCTe(TQuery *Q_Notas);

private:
    // One update per document of the selection (its id in the column named), in one
    // transaction, after the question for several.
    void grava(TQuery *Q_Notas, const QString &chave, const QString &bloco, const QString &pergunta);
    TF_eDoc *m_workspace;
};
