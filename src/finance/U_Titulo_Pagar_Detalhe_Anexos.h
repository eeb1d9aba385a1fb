#pragma once
// "Título Pagar Detalhe Anexos": one attached file of a payable title (its description and the file
// chosen, stored whole after the row), and "Titulo Pagar Detalhe Anexos Nota Entrada": the
// attachments of an incoming note and of the titles that pay it, read-only. Opening an attachment
// writes a copy to the temporary folder and hands it to the desktop when its type is one a viewer
// shows; the copies go when the program ends.
#include "db/DataSource.h"
#include "db/Query.h"
#include "framework/C_DetailGrid.h"
#include "framework/C_Global_Form.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner = nullptr);

    TDBEdit *edtArquivo;
    TSpeedButton *b_Arquivo;
    TDBMemo *memDescricao;
    QString arquivoAnexado;

    void LigaDados(TDataSource *fonte);
    void b_ArquivoClick();
    // The base sets its own commit hook: the file, or the change to the title, is set after it.
    void FormCreate() override;
    void FormShow() override;
    void B_NovoClick(QObject *sender) override;
    void Grava() override;
};

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget *owner = nullptr);
    TQuery *Q_Anexos;
    TDataSource *DS_Anexos;
    TDBGrid *GridAnexos;
    // The note's attachments and those of its titles; false when there are none.
    bool Abre(const QVariant &sequencialNotaEntrada);
};

// Whether a file of that name and content may be handed to a viewer: PDF, pictures, plain text and
// office documents, never a program or a script.
bool TipoAnexoPermitido(const QString &nomeArquivo, const QByteArray &conteudo);
// Writes an attachment to the temporary folder under its base name and opens it; a type outside
// the viewers' list is refused with a message. The path written (empty when refused).
QString AbreAnexo(const QString &nomeArquivo, const QByteArray &conteudo);
// Reads one stored attachment ("T" a title's, "N" an incoming note's) and opens it.
QString AbreAnexoGravado(const QString &tipo, const QVariant &id);

extern TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos;
