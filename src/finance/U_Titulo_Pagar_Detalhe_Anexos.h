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

// What the attachment editors share: "Arquivo" (NOME_ARQUIVO, read only, bold) with its file button
// beside it, pressed by F3 in the field, and "Descrição" (DESCRICAO, at most 250 characters);
// the file chosen while the editor is open is kept for the save that writes it.
class TF_Anexo_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Anexo_Detalhe(QWidget *owner, const char *nomeBotao, const char *nomeDescricao);

    TDBEdit *edtArquivo;
    // The full path of the file chosen while the editor is open; empty when none.
    QString arquivoAnexado;

    void LigaDados(TDataSource *fonte);
    void FormShow() override;
    void B_NovoClick(QObject *sender) override;

protected:
    // The open-file dialog: on a choice the path is kept, the name without its folder goes to
    // NOME_ARQUIVO and the focus to the description.
    void escolheArquivo();
    TSpeedButton *m_botaoArquivo;
    TDBMemo *m_descricao;
};

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_Anexo_Detalhe {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(QWidget *owner = nullptr);

    TSpeedButton *b_Arquivo;
    TDBMemo *memDescricao;

    void b_ArquivoClick();
    // The base sets its own commit hook: the file, or the change to the title, is set after it.
    void FormCreate() override;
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

// The attachments of an incoming note (bind SEQUENCIAL_NOTA_ENTRADA): its own ("N", "Nota Entrada")
// and those of its payable titles ("T", "Título - " and the number) through its due dates, without
// them, or through a cattle settlement that includes it; TIPO, ORIGEM, DESCRICAO, NOME_ARQUIVO,
// ID_NOTA_ENTRADA_ANEXOS and SEQUENCIAL_NOTA_ENTRADA (Null on the titles' rows) and ID_ANEXO.
QString SqlAnexosNotaEntrada();
// An attachment row needs its file and its description: each missing one is refused with its box.
void VerificaCamposAnexo(TDataSet *anexo);
// The bytes of a file chosen to attach; a file that cannot be read stops the save.
QByteArray LeArquivoAnexo(const QString &caminho);

// Whether a file of that name and content may be handed to a viewer: PDF, pictures, plain text and
// office documents, never a program or a script.
bool TipoAnexoPermitido(const QString &nomeArquivo, const QByteArray &conteudo);
// Writes an attachment to the temporary folder under its base name and opens it; a type outside
// the viewers' list is refused with a message. The path written (empty when refused).
QString AbreAnexo(const QString &nomeArquivo, const QByteArray &conteudo);
// Reads one stored attachment ("T" a title's, "N" an incoming note's) and opens it.
QString AbreAnexoGravado(const QString &tipo, const QVariant &id);

extern TF_Titulo_Pagar_Detalhe_Anexos *F_Titulo_Pagar_Detalhe_Anexos;
